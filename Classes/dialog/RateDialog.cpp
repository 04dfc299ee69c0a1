/*
 * Loads a layout in the constructor and finds its two buttons, both of which stay null when the
 * layout cannot be built.
 */
#include "dialog/RateDialog.h"

#include "engine/ui/Button.h"

namespace {

constexpr const char* kLayout = "res/RateDlg.csb";

}  // namespace

RateDialog::RateDialog() {
    initWithMask(true, kDialogMask);
    qz::Node* rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return;
    }
    btnClose = requireWidget<qz::Button>(rootNode, "btn_close");
    btnRate = requireWidget<qz::Button>(rootNode, "btn_rate");
}

RateDialog::~RateDialog() = default;
