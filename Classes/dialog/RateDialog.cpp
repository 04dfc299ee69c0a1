#include "dialog/RateDialog.h"

RateDialog::RateDialog() {
    initWithMask(true, qz::Color4B(0, 0, 0, 180));
}

RateDialog::~RateDialog() = default;
