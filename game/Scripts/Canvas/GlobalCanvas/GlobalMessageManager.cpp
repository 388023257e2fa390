/*
 * Turns requests for a toast into an instance of a template with its text filled in. The public
 * calls pick a template and a string, and all of them go through Create, which makes the object
 * and returns its widget or null. The text is set only after that null check, so a failed creation
 * is logged once and passed on to the caller as null.
 */
#include "game/Scripts/Canvas/GlobalCanvas/GlobalMessageManager.h"

namespace selvane::keldwyn::core {

ui::MessageWidget* GlobalMessageManager::Create(const eng::TemplateRef& pfMessage) {
    if (!pfMessage) {
        eng::Log::Error("GlobalMessageManager: toast template missing");
        return nullptr;
    }
    // Without a message parent the toast hangs under the manager's own object, so it still appears
    // in the hierarchy.
    eng::Object* parent = messageParent ? messageParent.Get() : &Owner();
    eng::Object& created = GetWorld().Instantiate(*pfMessage, parent);
    auto* toast = created.Get<ui::MessageWidget>();
    if (!toast) {
        eng::Log::Error("GlobalMessageManager: template " + pfMessage->name + " has no toast");
        GetWorld().Destroy(created);
    }
    return toast;
}

ui::MessageWidget* GlobalMessageManager::CreateMessage(const eng::TemplateRef& pfMessage,
                                                       const eng::loc::LocalizedString& ls) {
    ui::MessageWidget* toast = Create(pfMessage);
    if (toast) toast->SetLocalizedString(ls);
    return toast;
}

ui::MessageWidget* GlobalMessageManager::CreateNegativeMessage(const eng::loc::LocalizedString& ls) {
    return CreateMessage(pfNegativeMessage, ls);
}

ui::MessageWidget* GlobalMessageManager::CreateGemRequiredMessage() {
    return CreateMessage(pfNegativeMessage, gemRequiredLS);
}

ui::MessageWidget* GlobalMessageManager::CreateGoldRequiredMessage() {
    return CreateMessage(pfNegativeMessage, goldRequiredLS);
}

ui::MessageWidget* GlobalMessageManager::DisplayErrorTxt(const std::string& text) {
    ui::MessageWidget* toast = Create(pfErrorMessage);
    if (toast) toast->SetText(text);
    return toast;
}

}  // namespace selvane::keldwyn::core
