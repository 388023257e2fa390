#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace eng {
class Preferences;
class World;
namespace ui {
class Text;
}
}  // namespace eng

namespace eng::loc {

// A language the game has strings for, by its culture code ("en", "fr", "pt-BR").
struct Locale {
    std::string code;
    // The language's name in itself: "English", "français".
    std::string DisplayName() const;
    // The language's English name: "French" (what the device reports).
    std::string EnglishName() const;
    bool operator==(const Locale&) const = default;
};

using Argument = std::variant<std::int64_t, double, std::string>;
// Named arguments of a message: "0", "1"... or any name the pattern uses.
using Arguments = std::map<std::string, Argument, std::less<>>;

// Formats an ICU message pattern ("{0} won {1, number} gold") with named arguments in a locale.
// A malformed pattern is logged and comes back as it stands.
std::string FormatMessage(std::string_view pattern, const Arguments& args, std::string_view localeCode);
std::string FormatNumber(double value, std::string_view localeCode);

// String tables for every locale, and the selected locale. A folder per locale holds a file per
// table, named for them: "fr/Menu.json" holds the "Menu" table of French,
//   { "play": "Jouer", "reward": "{0} pièces" }
// A whole locale also fits in one file:
//   { "locale": "fr", "tables": { "Menu": { "play": "Jouer", "reward": "{0} pièces" } } }
class Localization {
public:
    static Localization& Install(World& world);
    static Localization& Of(World& world);

    // Loads a folder (in name order): each locale folder's table files, and each whole-locale .json
    // file. A bad file is logged and skipped. Returns how many locales got strings from it.
    int LoadDirectory(std::string_view folder);
    // One whole locale's text; `source` names it in log lines. False when rejected.
    bool LoadJson(std::string_view text, std::string_view source);
    // One table of one locale: an object of entries. False (logged) when rejected.
    bool LoadTable(std::string_view localeCode, std::string_view tableName, std::string_view text,
                   std::string_view source);

    const std::vector<Locale>& AvailableLocales() const { return locales; }
    // By culture code, ignoring case.
    const Locale* FindLocale(std::string_view code) const;
    const Locale* SelectedLocale() const;
    // False (and nothing changes) for a locale that has no strings.
    bool SetSelectedLocale(std::string_view code);
    Event<const Locale&> SelectedLocaleChanged;

    // The start-up choice: the "selected-locale" preference (a culture code, any case), else the device
    // language (an English name such as "French", or a culture code), else English, else the first locale.
    void SelectStartLocale(const Preferences* preferences, std::string_view deviceLanguage);
    static constexpr std::string_view kPreferenceKey = "selected-locale";

    // The entry's text in the selected locale, formatted with the arguments. An entry missing there
    // falls back to English; missing everywhere it reads as "table/entry" (logged).
    std::string GetString(std::string_view table, std::string_view entry, const Arguments& args = {}) const;
    std::optional<std::string> GetRaw(std::string_view localeCode, std::string_view table,
                                      std::string_view entry) const;
    std::string FormatNumber(double value) const;

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    using Tables = std::map<std::string, Table, std::less<>>;
    // The locale's code as first loaded.
    std::optional<std::string> LoadLocaleJson(std::string_view text, std::string_view source);
    std::string Merge(const std::string& code, Tables tables);
    std::vector<Locale> locales;
    std::map<std::string, Tables, std::less<>> strings;  // by culture code as loaded
    int selected = -1;
};

// A reference to one entry of one table, with its arguments.
struct LocalizedString {
    std::string table;
    std::string entry;
    Arguments arguments;

    bool IsEmpty() const { return table.empty() || entry.empty(); }
    std::string GetLocalizedString(const Localization& loc) const {
        return loc.GetString(table, entry, arguments);
    }
    bool operator==(const LocalizedString&) const = default;
};

// Keeps a text showing a localised string: refreshed when enabled, when the selected locale changes
// and when its string or arguments change. The text is `target`, or the one on the same object.
class LocalizedText : public Component {
public:
    LocalizedString stringReference;
    Ref<ui::Text> target;
    Event<const std::string&> onUpdateString;

    // Switches the binder on, gives it the string and refreshes.
    void SetLocalizedString(LocalizedString s);
    void SetArgument(std::string name, Argument value);
    void SetArguments(Arguments args);
    void RefreshString();

    void OnEnable() override;
    void OnDisable() override;

private:
    Connection subscription;
};

}  // namespace eng::loc
