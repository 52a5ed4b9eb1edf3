#pragma once

#include <sys/resource.h>

// While it lives, no file of the process may grow past the given size: the
// disk fills half-way through a write, for root as for anyone. A write past
// it fails (the signal it would raise is ignored meanwhile).
class DiscoCheio
{
public:
    explicit DiscoCheio(rlim_t bytes);
    ~DiscoCheio();
    DiscoCheio(const DiscoCheio &) = delete;
    DiscoCheio &operator=(const DiscoCheio &) = delete;

private:
    rlimit m_antes{};
    void (*m_sinal)(int) = nullptr;
};
