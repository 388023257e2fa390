#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/loc/Localization.h"
#include "game/Scripts/Canvas/GlobalCanvas/MessageWidget.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::core {

// Makes the toasts of the scene under its message parent.
class GlobalMessageManager : public SceneSingleton<GlobalMessageManager> {
public:
    struct Message {
        explicit Message(eng::loc::LocalizedString ls) : localizedString(std::move(ls)) {}
        Message(glm::vec4 c, eng::loc::LocalizedString ls, float time)
            : color(c), localizedString(std::move(ls)), displayTime(time) {}
        // Both name the same string table and entry.
        bool IsSame(const Message& other) const {
            return localizedString.table == other.localizedString.table &&
                   localizedString.entry == other.localizedString.entry;
        }

        glm::vec4 color{1.0f};
        eng::loc::LocalizedString localizedString;
        float displayTime = 3;
    };

    // A toast from the template under the message parent, showing the localised string; null
    // (logged, nothing left behind) when the template has no toast.
    ui::MessageWidget* CreateMessage(const eng::TemplateRef& pfMessage, const eng::loc::LocalizedString& ls);
    ui::MessageWidget* CreateNegativeMessage(const eng::loc::LocalizedString& ls);
    ui::MessageWidget* CreateGemRequiredMessage();
    ui::MessageWidget* CreateGoldRequiredMessage();
    // A plain-text error toast.
    ui::MessageWidget* DisplayErrorTxt(const std::string& text);

    // Set in the scene.
    eng::Ref<eng::Object> messageParent;
    eng::TemplateRef pfErrorMessage;
    eng::TemplateRef pfNegativeMessage;
    eng::loc::LocalizedString gemRequiredLS;
    eng::loc::LocalizedString goldRequiredLS;

private:
    ui::MessageWidget* Create(const eng::TemplateRef& pfMessage);
};

}  // namespace selvane::keldwyn::core
