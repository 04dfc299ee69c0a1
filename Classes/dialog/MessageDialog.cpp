/*
 * Shows a title and a text in a window that either of two buttons closes. create() fails without
 * the mask or the layout, while a single missing widget is tolerated. Texts can be set only after
 * init() has found the labels.
 */
#include "dialog/MessageDialog.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kLayout = "res/MessageDlg.csb";

}  // namespace

MessageDialog* MessageDialog::create() {
    auto* dialog = new (std::nothrow) MessageDialog();
    return qz::finishCreate(dialog, dialog != nullptr && dialog->init());
}

bool MessageDialog::init() {
    if (!initWithMask(true, kDialogMask)) {
        return false;
    }
    qz::Node* root = addLayout(kLayout);
    if (root == nullptr) {
        return false;
    }
    // Both buttons do the same, and a layout may have just one of them.
    for (const char* name : {"btn_close", "btn_ok"}) {
        if (auto* button = dynamic_cast<qz::Button*>(root->getChildByName(name))) {
            button->addClickEventListener([this](qz::Ref*) { close(nullptr); });
        }
    }
    if (auto* okText = qz::Widget::seekByName<qz::Text>(root, "text_ok")) {
        okText->setString("OK");
    }
    if (qz::Node* title = root->getChildByName("ig_title")) {
        titleLabel = dynamic_cast<qz::Text*>(title->getChildByName("lbl_title"));
    }
    infoLabel = dynamic_cast<qz::Text*>(root->getChildByName("lbl_info"));
    return true;
}

void MessageDialog::setTitle(const std::string& text) {
    // The label is null when the layout has no such text; the title is then dropped and the dialog
    // still works.
    if (titleLabel != nullptr) {
        titleLabel->setString(text);
    }
}

void MessageDialog::setMessage(const std::string& text) {
    if (infoLabel != nullptr) {
        infoLabel->setString(text);
    }
}
