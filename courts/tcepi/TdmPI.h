#pragma once

#include "statements/pattern/TdmDemonstrativo.h"

// A TCE-PI statement: one routine whatever the rule era (the statements
// tell the code charts apart themselves, where they depend on them).
class TdmPI : public TdmDemonstrativo
{
public:
    TdmPI();
    ~TdmPI() override;

protected:
    // Reads, computes and prints.
    virtual void gera() = 0;

private:
    void geraAte2018() override { gera(); }
    void gera2019e2020() override { gera(); }
    void gera2021() override { gera(); }
    void geraApos2021() override { gera(); }
};
