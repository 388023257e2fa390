/*
 * Loads string tables from JSON, selects a locale and turns a table entry plus arguments into
 * finished text through ICU. The loaders parse into a local set of tables and hand it to Merge,
 * where locales and strings grow; lookups go through GetRaw and then FormatMessage. The containers
 * are tied by spelling: strings is keyed by the code held in locales, and selected is an index
 * into locales. Load tables before SelectStartLocale, which chooses among the locales present at
 * that moment. A new selection raises SelectedLocaleChanged, and enabled text binders answer by
 * reading their string again.
 */
#include "engine/loc/Localization.h"

#include <unicode/locid.h>
#include <unicode/msgfmt.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/platform/Json.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Graphic.h"

namespace eng::loc {

namespace {

// The size test comes first because this form of std::equal reads as many characters from b as a
// has. Folding works byte by byte, and the casts keep bytes above 127 from reaching std::tolower
// as negative values.
bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// ICU identifiers separate their parts with underscores, so "pt-BR" becomes "pt_BR". The copy also
// supplies the terminating zero that a string_view does not promise.
icu::Locale IcuLocale(std::string_view code) {
    std::string id(code);
    std::replace(id.begin(), id.end(), '-', '_');
    return icu::Locale(id.c_str());
}

std::string Utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

icu::UnicodeString Unicode(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

}  // namespace

std::string Locale::DisplayName() const {
    // The locale serves both as the thing named and as the language to name it in, which is what
    // gives "français" rather than "French".
    const icu::Locale l = IcuLocale(code);
    icu::UnicodeString name;
    l.getDisplayName(l, name);
    return Utf8(name);
}

std::string Locale::EnglishName() const {
    icu::UnicodeString name;
    // Asks for the language alone, without the region: "pt-BR" gives "Portuguese".
    // SelectStartLocale relies on this to match a device language to a regional locale.
    IcuLocale(code).getDisplayLanguage(icu::Locale::getEnglish(), name);
    return Utf8(name);
}

// Parses the pattern, then formats it with two parallel arrays of names and values. Failure at
// either step is logged and returns the raw pattern, so the caller still has something to show.
std::string FormatMessage(std::string_view pattern, const Arguments& args, std::string_view localeCode) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    icu::MessageFormat format(Unicode(pattern), IcuLocale(localeCode), parseError, status);
    if (U_FAILURE(status)) {
        Log::Error("localisation: bad message pattern \"" + std::string(pattern) +
                   "\": " + u_errorName(status));
        return std::string(pattern);
    }
    std::vector<icu::UnicodeString> names;
    std::vector<icu::Formattable> values;
    // Each pass adds one name and one value, since ICU pairs the arrays by index. The last branch
    // can take the string unchecked because the variant has just three alternatives.
    for (const auto& [name, value] : args) {
        names.push_back(Unicode(name));
        if (const auto* i = std::get_if<std::int64_t>(&value))
            values.emplace_back(static_cast<int64_t>(*i));
        else if (const auto* d = std::get_if<double>(&value))
            values.emplace_back(*d);
        else
            values.emplace_back(Unicode(std::get<std::string>(value)));
    }
    icu::UnicodeString out;
    format.format(names.data(), values.data(), static_cast<int32_t>(values.size()), out, status);
    if (U_FAILURE(status)) {
        Log::Error("localisation: cannot format \"" + std::string(pattern) + "\": " + u_errorName(status));
        return std::string(pattern);
    }
    return Utf8(out);
}

std::string FormatNumber(double value, std::string_view localeCode) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(IcuLocale(localeCode), status));
    // Without an ICU format the number still comes back, but unlocalised and with six decimals:
    // 1.5 reads "1.500000".
    if (U_FAILURE(status) || !format) return std::to_string(value);
    icu::UnicodeString out;
    format->format(value, out);
    return Utf8(out);
}

Localization& Localization::Install(World& world) {
    return world.Provide(std::make_unique<Localization>());
}

Localization& Localization::Of(World& world) {
    // Looks before installing, so repeated calls share one service and its loaded tables.
    if (auto* l = world.Find<Localization>()) return *l;
    return Install(world);
}

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that did not open has its fail bit set without the end-of-file bit, and that is the
    // case reported here. An empty file passes as empty text and is left to the JSON parser.
    if (!in.good() && !in.eof()) {
        Log::Error("localisation: cannot read " + path.string());
        return std::nullopt;
    }
    return text.str();
}

// A table's entries: an object of texts. Why not, or nothing.
std::optional<std::string> ReadEntries(const Json& entries, std::string_view tableName,
                                       std::map<std::string, std::string, std::less<>>& out) {
    // On a problem `out` may already hold the entries read before it; both callers pass a table of
    // a local set and drop the whole set.
    if (!entries.is_object()) return "table \"" + std::string(tableName) + "\" is not an object";
    for (const auto& [entry, value] : entries.items()) {
        if (!value.is_string()) return "entry \"" + std::string(tableName) + "/" + entry + "\" is not text";
        out[entry] = value.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace

int Localization::LoadDirectory(std::string_view folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files, localeFolders;
    for (const auto& e : fs::directory_iterator(fs::path(folder), ec)) {
        if (e.is_directory()) {
            localeFolders.push_back(e.path());
        } else if (e.is_regular_file() && e.path().extension() == ".json") {
            files.push_back(e.path());
        }
    }
    // Tests the opening of the folder itself; nothing has been loaded yet, so the result is 0.
    if (ec) {
        Log::Error("localisation: cannot read the string folder " + std::string(folder) + ": " +
                   ec.message());
        return 0;
    }
    // Directory order is unspecified, and Merge lets a later entry replace an earlier one, so
    // sorting makes the winner the same on each machine. Whole-locale files go first: if fr.json
    // and fr/Menu.json both define Menu's "play", the one in the folder stays.
    std::sort(files.begin(), files.end());
    std::sort(localeFolders.begin(), localeFolders.end());
    // A set of codes, not a counter: fr/Menu.json and fr/Shop.json both insert "fr" and count as
    // one locale.
    std::set<std::string> loaded;
    for (const auto& path : files) {
        const auto text = ReadText(path);
        if (!text) continue;
        if (auto code = LoadLocaleJson(*text, path.string())) loaded.insert(std::move(*code));
    }
    for (const auto& localeFolder : localeFolders) {
        std::vector<fs::path> tables;
        // A locale folder that cannot be opened gives the end iterator at once, so it adds no
        // tables and the other folders still load.
        for (const auto& e : fs::directory_iterator(localeFolder, ec))
            if (e.is_regular_file() && e.path().extension() == ".json") tables.push_back(e.path());
        std::sort(tables.begin(), tables.end());
        const std::string code = localeFolder.filename().string();
        for (const auto& path : tables) {
            const auto text = ReadText(path);
            if (text && LoadTable(code, path.stem().string(), *text, path.string())) loaded.insert(code);
        }
    }
    return static_cast<int>(loaded.size());
}

bool Localization::LoadJson(std::string_view text, std::string_view source) {
    return LoadLocaleJson(text, source).has_value();
}

// Everything is checked and collected in a local set before Merge is called, so a file with one
// bad entry changes nothing. The result is the code the locale is stored under, which may differ
// in case from the file's.
std::optional<std::string> Localization::LoadLocaleJson(std::string_view text, std::string_view source) {
    const auto parsed = ParseJson(text);
    const auto reject = [&](std::string_view why) {
        Log::Error("localisation: " + std::string(source) + " skipped: " + std::string(why));
        return std::nullopt;
    };
    if (!parsed) return reject(parsed.error);
    const Json& doc = *parsed.value;
    // The order of tests matters: contains() guards each [] because doc is const and a lookup
    // cannot add a missing key.
    if (!doc.is_object() || !doc.contains("locale") || !doc["locale"].is_string() ||
        doc["locale"].get<std::string>().empty())
        return reject("no \"locale\" code");
    if (!doc.contains("tables") || !doc["tables"].is_object()) return reject("no \"tables\" object");
    const std::string code = doc["locale"].get<std::string>();
    Tables tables;
    for (const auto& [tableName, entries] : doc["tables"].items())
        if (const auto problem = ReadEntries(entries, tableName, tables[tableName])) return reject(*problem);
    return Merge(code, std::move(tables));
}

bool Localization::LoadTable(std::string_view localeCode, std::string_view tableName, std::string_view text,
                             std::string_view source) {
    const auto reject = [&](std::string_view why) {
        Log::Error("localisation: " + std::string(source) + " skipped: " + std::string(why));
        return false;
    };
    if (localeCode.empty()) return reject("no locale code");
    const auto parsed = ParseJson(text);
    if (!parsed) return reject(parsed.error);
    Tables tables;
    // Fills a set holding this single table, which lets Merge serve both loaders.
    if (const auto problem = ReadEntries(*parsed.value, tableName, tables[std::string(tableName)]))
        return reject(*problem);
    Merge(std::string(localeCode), std::move(tables));
    return true;
}

// Adds to what is there instead of replacing it: equal entries are overwritten, others stay. The
// locale is registered even when its tables are empty.
std::string Localization::Merge(const std::string& code, Tables tables) {
    const Locale* existing = FindLocale(code);
    if (!existing) locales.push_back(Locale{code});
    // The first spelling wins: "FR" loaded after "fr" goes under "fr". The reference into locales
    // stays valid because push_back runs only when no locale was found, and then key refers to the
    // parameter.
    const std::string& key = existing ? existing->code : code;
    auto& target = strings[key];
    for (auto& [name, table] : tables)
        for (auto& [entry, value] : table)
            target[name][entry] = std::move(value);
    return key;
}

// The pointer leads into the locales vector, so a later load that adds a locale may invalidate it.
const Locale* Localization::FindLocale(std::string_view code) const {
    for (const auto& l : locales)
        if (SameText(l.code, code)) return &l;
    return nullptr;
}

const Locale* Localization::SelectedLocale() const {
    // The range test also covers the initial -1, for which there is no selection.
    return selected >= 0 && selected < static_cast<int>(locales.size()) ? &locales[selected] : nullptr;
}

bool Localization::SetSelectedLocale(std::string_view code) {
    const Locale* l = FindLocale(code);
    if (!l) {
        Log::Error("localisation: no strings for locale \"" + std::string(code) + "\"");
        return false;
    }
    // Storing the position rather than the pointer keeps the selection valid when the vector
    // grows.
    const int index = static_cast<int>(l - locales.data());
    if (index == selected) return true;
    // Set before the event, because listeners such as LocalizedText call GetString from their
    // handler and must see the new locale.
    selected = index;
    SelectedLocaleChanged.Invoke(locales[index]);
    return true;
}

void Localization::SelectStartLocale(const Preferences* preferences, std::string_view deviceLanguage) {
    if (preferences && preferences->HasKey(kPreferenceKey)) {
        const std::string saved = preferences->GetString(kPreferenceKey);
        // Checked here first so that a stale preference is a mere note in the log and the search
        // goes on to the device language.
        if (FindLocale(saved)) {
            SetSelectedLocale(saved);
            return;
        }
        Log::Info("localisation: saved locale \"" + saved + "\" has no strings");
    }
    if (!deviceLanguage.empty()) {
        for (const auto& l : locales) {
            // "pt-BR" and "Portuguese" both select a loaded "pt-BR". If several locales share the
            // language name, the first loaded wins.
            if (SameText(l.code, deviceLanguage) || SameText(l.EnglishName(), deviceLanguage)) {
                SetSelectedLocale(l.code);
                return;
            }
        }
    }
    for (const auto& l : locales) {
        if (SameText(l.EnglishName(), "English")) {
            SetSelectedLocale(l.code);
            return;
        }
    }
    if (!locales.empty()) SetSelectedLocale(locales.front().code);
}

std::optional<std::string> Localization::GetRaw(std::string_view localeCode, std::string_view table,
                                                std::string_view entry) const {
    const Locale* l = FindLocale(localeCode);
    if (!l) return std::nullopt;
    // Searches by the stored spelling, as this map, unlike FindLocale, is case-sensitive.
    auto tables = strings.find(l->code);
    if (tables == strings.end()) return std::nullopt;
    auto t = tables->second.find(table);
    if (t == tables->second.end()) return std::nullopt;
    auto e = t->second.find(entry);
    if (e == t->second.end()) return std::nullopt;
    return e->second;
}

std::string Localization::GetString(std::string_view table, std::string_view entry,
                                    const Arguments& args) const {
    const Locale* l = SelectedLocale();
    const std::string code = l ? l->code : "en";
    std::optional<std::string> raw = GetRaw(code, table, entry);
    std::string formatCode = code;
    if (!raw) {
        raw = GetRaw("en", table, entry);
        // The format locale follows the text: an English fallback shown to a French player gets
        // English plurals and number style, so 1234.5 reads "1,234.5".
        formatCode = "en";
        if (raw)
            Log::Info("localisation: " + std::string(table) + "/" + std::string(entry) + " missing in " +
                      code);
    }
    if (!raw) {
        Log::Error("localisation: no string " + std::string(table) + "/" + std::string(entry));
        return std::string(table) + "/" + std::string(entry);
    }
    // Entries pass through the formatter even without arguments, so braces in a table are pattern
    // syntax.
    return FormatMessage(*raw, args, formatCode);
}

std::string Localization::FormatNumber(double value) const {
    const Locale* l = SelectedLocale();
    // The qualifier is needed: a plain FormatNumber would find this one-argument member.
    return loc::FormatNumber(value, l ? l->code : "en");
}

// The text binder.

void LocalizedText::OnEnable() {
    if (auto* loc = GetWorld().Find<Localization>())
        subscription = loc->SelectedLocaleChanged.Add(this, [this](const Locale&) { RefreshString(); });
    // Refreshes even without a change event, since the locale may have changed while the binder
    // was off and unsubscribed.
    RefreshString();
}

void LocalizedText::OnDisable() {
    subscription.Disconnect();
}

void LocalizedText::SetLocalizedString(LocalizedString s) {
    stringReference = std::move(s);
    if (!Enabled())
        SetEnabled(true);  // its OnEnable refreshes
    else
        RefreshString();
}

// Each call formats the text again; SetArguments replaces the whole set with a single refresh.
void LocalizedText::SetArgument(std::string name, Argument value) {
    stringReference.arguments[std::move(name)] = std::move(value);
    RefreshString();
}

void LocalizedText::SetArguments(Arguments args) {
    stringReference.arguments = std::move(args);
    RefreshString();
}

void LocalizedText::RefreshString() {
    if (!IsActive() || stringReference.IsEmpty()) return;
    const auto* loc = GetWorld().Find<Localization>();
    if (!loc) return;
    const std::string s = stringReference.GetLocalizedString(*loc);
    // An explicit target takes precedence over the text on the same object. With neither, the
    // event below still delivers the string.
    ui::Text* text = target.Get();
    if (!text) text = Owner().Get<ui::Text>();
    if (text) text->text = s;
    onUpdateString.Invoke(s);
}

}  // namespace eng::loc
