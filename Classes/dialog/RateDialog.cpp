#include "dialog/RateDialog.h"

#include "ui/Button.h"

namespace {

constexpr const char* kLayout = "res/RateDlg.csb";

}  // namespace

RateDialog::RateDialog() {
    initWithMask(true, kDialogMask);
    qz::Node* rootNode = addLayout(kLayout);
    if (rootNode == nullptr) {
        return;
    }
    btnClose = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_close"));
    btnRate = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_rate"));
}

RateDialog::~RateDialog() = default;
