#include "HostExitPrompt.h"

#include <new>
#include <utility>

#include "engine/base/FinishCreate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kYesPicture = "res/ui/Dialog/btn_orange.png";
// The message dialog's text is sized for a paragraph; a question stands larger.
constexpr float kQuestionFontSize = 44.f;

}  // namespace

const qz::Vec2 HostExitPrompt::YES_BUTTON(220.f, 450.f);
const qz::Vec2 HostExitPrompt::NO_BUTTON(500.f, 450.f);

HostExitPrompt* HostExitPrompt::create(const std::string& question, std::function<void()> onYes) {
    auto* prompt = new (std::nothrow) HostExitPrompt();
    return qz::finishCreate(
        prompt, prompt != nullptr && prompt->initWithQuestion(question, std::move(onYes)));
}

bool HostExitPrompt::initWithQuestion(const std::string& question, std::function<void()> onYes) {
    if (!MessageDialog::init()) {
        return false;
    }
    auto* no = qz::Widget::seekByName<qz::Button>(this, "btn_ok");
    if (no == nullptr || infoLabel == nullptr) {
        return false;
    }
    setTitle("Quenzel");
    setMessage(question);
    infoLabel->setFontSize(kQuestionFontSize);
    // The dialog's own button stays the safe answer that closes it; Yes is its twin beside it.
    auto* yes = dynamic_cast<qz::Button*>(no->clone());
    if (yes == nullptr) {
        return false;
    }
    yes->setName("btn_yes");
    no->getParent()->addChild(yes);
    yes->loadTextureNormal(kYesPicture);
    yes->setPosition(YES_BUTTON);
    no->setPosition(NO_BUTTON);
    setCaption(yes, "Yes");
    setCaption(no, "No");
    yes->addClickEventListener([yes, onYes = std::move(onYes)](qz::Ref*) {
        // The program ends at its next frame; a second tap meanwhile asks nothing more.
        yes->setEnabled(false);
        if (onYes) {
            onYes();
        }
    });
    return true;
}

void HostExitPrompt::setCaption(qz::Button* button, const char* caption) {
    if (auto* text = qz::Widget::seekByName<qz::Text>(button, "text_ok")) {
        text->setString(caption);
    }
}
