#include "dialog/RateDialog.h"

#include "ui/Button.h"
#include "ui/LayoutLoader.h"

namespace {

constexpr uint8_t kMaskAlpha = 180;
constexpr const char* kLayout = "res/RateDlg.csb";

}  // namespace

RateDialog::RateDialog() {
    initWithMask(true, qz::Color4B(0, 0, 0, kMaskAlpha));
    qz::Node* layout = qz::LayoutLoader::createNode(kLayout);
    if (layout == nullptr) {
        return;
    }
    addChild(layout);
    qz::Node* rootNode = layout->getChildByName("rootNode");
    btnClose = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_close"));
    btnRate = dynamic_cast<qz::Button*>(rootNode->getChildByName("btn_rate"));
}

RateDialog::~RateDialog() = default;
