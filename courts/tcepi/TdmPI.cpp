/*
 * Defines the statement base's defaulted constructor and virtual destructor out of line, in one
 * translation unit.
 */
#include "courts/tcepi/TdmPI.h"

TdmPI::TdmPI() = default;
TdmPI::~TdmPI() = default;
