/*
 * Reads typed values out of parsed JSON and turns mismatches into lines of text in a shared error
 * list. The typed readers go through Field(), which reports a missing key, then check the JSON
 * type and, for numbers, the range. An empty result therefore means that the error is already
 * recorded, and the caller need only skip the entry. Callers build paths with Join() and Index()
 * as they descend, so a message can name a nested field such as shop.goldPacks[2].gemCost.
 */
#include "content/data/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace content {

// An empty path stands for the top of the file, so a top-level key gets no leading dot: "" and
// "shop" give "shop", "shop" and "freeGems" give "shop.freeGems".
std::string JsonFields::Join(std::string_view path, std::string_view key) {
    if (path.empty()) return std::string(key);
    return std::string(path) + "." + std::string(key);
}

std::string JsonFields::Index(std::string_view path, std::size_t i) {
    return std::string(path) + "[" + std::to_string(i) + "]";
}

// Appends to the list the caller handed to the constructor. That list is held by reference and
// must outlive this object.
void JsonFields::Error(std::string_view path, std::string_view message) {
    errors.push_back(file + ": " + (path.empty() ? std::string("(top)") : std::string(path)) + ": " +
                     std::string(message));
}

void JsonFields::TypeError(std::string_view path, std::string_view expected, const eng::Json& got) {
    Error(path, "expected " + std::string(expected) + ", got " + std::string(got.type_name()));
}

// Only a value that is not an object gives false. Unknown keys are recorded as errors but the
// result stays true, so the caller goes on to read the known fields and can report their problems
// too.
bool JsonFields::Object(const eng::Json& value, std::string_view path,
                        std::span<const std::string_view> allowed) {
    if (!value.is_object()) {
        TypeError(path, "an object", value);
        return false;
    }
    for (const auto& [key, _] : value.items()) {
        bool known = false;
        for (std::string_view a : allowed)
            known = known || a == key;
        if (!known) Error(Join(path, key), "unknown field");
    }
    return true;
}

// The returned pointer points into `obj` and is valid only while that JSON stays alive and
// unchanged.
const eng::Json* JsonFields::Field(const eng::Json& obj, std::string_view path, std::string_view key) {
    const auto it = obj.find(std::string(key));
    if (it == obj.end()) {
        Error(Join(path, key), "missing field");
        return nullptr;
    }
    return &*it;
}

const eng::Json* JsonFields::Array(const eng::Json& obj, std::string_view path, std::string_view key) {
    const eng::Json* v = Field(obj, path, key);
    if (!v) return nullptr;
    if (!v->is_array()) {
        TypeError(Join(path, key), "an array", *v);
        return nullptr;
    }
    return v;
}

// A number written with a fraction, even 3.0, is a type error and is not rounded. An integer that
// does not fit, such as 2147483648, falls out of its branch to the range error at the end.
std::optional<int> JsonFields::Int(const eng::Json& obj, std::string_view path, std::string_view key) {
    const eng::Json* v = Field(obj, path, key);
    if (!v) return std::nullopt;
    // Unsigned has to be tested first, because is_number_integer() is true for unsigned values as
    // well. Read as int64, a huge unsigned value could wrap to a small negative one and pass the
    // range test.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
            return static_cast<int>(i);
    } else {
        TypeError(Join(path, key), "an integer", *v);
        return std::nullopt;
    }
    Error(Join(path, key), "integer out of range");
    return std::nullopt;
}

std::optional<float> JsonFields::Float(const eng::Json& obj, std::string_view path, std::string_view key) {
    const eng::Json* v = Field(obj, path, key);
    if (!v) return std::nullopt;
    if (!v->is_number()) {
        TypeError(Join(path, key), "a number", *v);
        return std::nullopt;
    }
    const double d = v->get<double>();
    // Tested after narrowing: 1e39 is finite as a double but becomes infinite as a float. Whole
    // numbers are accepted here as well.
    if (!std::isfinite(static_cast<float>(d))) {
        Error(Join(path, key), "number out of range");
        return std::nullopt;
    }
    return static_cast<float>(d);
}

namespace {

// Stream output keeps messages short: 0.5 prints as 0.5, where std::to_string would give 0.500000.
template <class T>
std::string NumberText(T value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// `value` when it lies within [min, max]; otherwise an error that names the range.
template <class T>
std::optional<T> Within(JsonFields& f, const std::string& at, std::optional<T> value, T min, T max) {
    // An absent value passes straight through, since the read that produced it has already
    // recorded its error. Both bounds are inclusive.
    if (value && !(*value >= min && *value <= max)) {
        f.Error(at, "must be " + NumberText(min) + " to " + NumberText(max) + ", got " + NumberText(*value));
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<int> JsonFields::Int(const eng::Json& obj, std::string_view path, std::string_view key, int min,
                                   int max) {
    return Within(*this, Join(path, key), Int(obj, path, key), min, max);
}

std::optional<float> JsonFields::Float(const eng::Json& obj, std::string_view path, std::string_view key,
                                       float min, float max) {
    return Within(*this, Join(path, key), Float(obj, path, key), min, max);
}

std::optional<bool> JsonFields::Bool(const eng::Json& obj, std::string_view path, std::string_view key) {
    const eng::Json* v = Field(obj, path, key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
        TypeError(Join(path, key), "true or false", *v);
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<std::string> JsonFields::String(const eng::Json& obj, std::string_view path,
                                              std::string_view key) {
    const eng::Json* v = Field(obj, path, key);
    if (!v) return std::nullopt;
    if (!v->is_string()) {
        TypeError(Join(path, key), "a string", *v);
        return std::nullopt;
    }
    return v->get<std::string>();
}

// The match is exact, case included. Callers cast or store the index, so reordering `names`
// changes what the same data means.
std::optional<int> JsonFields::Enum(const eng::Json& obj, std::string_view path, std::string_view key,
                                    const std::vector<std::string_view>& names) {
    const auto name = String(obj, path, key);
    if (!name) return std::nullopt;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == *name) return static_cast<int>(i);
    // Spells out the accepted names for the message, for example "Gold, Gem, LuckyTicket".
    std::string list;
    for (std::string_view n : names)
        list += (list.empty() ? "" : ", ") + std::string(n);
    Error(Join(path, key), "unknown value \"" + *name + "\" (one of " + list + ")");
    return std::nullopt;
}

std::optional<eng::loc::LocalizedString> JsonFields::LocalizedString(const eng::Json& obj,
                                                                     std::string_view path,
                                                                     std::string_view key) {
    const eng::Json* v = Field(obj, path, key);
    if (!v) return std::nullopt;
    const std::string p = Join(path, key);
    if (!Object(*v, p, {"table", "entry"})) return std::nullopt;
    // Both parts are read before either is tested, so two bad parts give two errors. An empty
    // string is a valid read and is refused separately below.
    const auto table = String(*v, p, "table");
    const auto entry = String(*v, p, "entry");
    if (!table || !entry) return std::nullopt;
    if (table->empty() || entry->empty()) {
        Error(p, "needs a table and an entry name");
        return std::nullopt;
    }
    return eng::loc::LocalizedString{*table, *entry, {}};
}

std::optional<std::vector<float>> JsonFields::Vector3(const eng::Json& obj, std::string_view path,
                                                      std::string_view key) {
    const eng::Json* v = Field(obj, path, key);
    if (!v) return std::nullopt;
    // The size test must come before the element tests: indexing a const array past its end is
    // undefined, and || stops at the first true condition.
    if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !(*v)[2].is_number()) {
        Error(Join(path, key), "expected an array of three numbers");
        return std::nullopt;
    }
    std::vector<float> vector{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    // A component too large for a float turns infinite in the conversion above and is caught here.
    if (!std::all_of(vector.begin(), vector.end(), [](float c) { return std::isfinite(c); })) {
        Error(Join(path, key), "number out of range");
        return std::nullopt;
    }
    return vector;
}

// Errors here carry the path and the reason but no field name, as no field has been reached yet. A
// file that opens but does not parse gives the parser's own message.
std::optional<eng::Json> ReadJsonFile(const std::string& path, std::vector<std::string>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back(path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = eng::ParseJson(text.str());
    if (!parsed) {
        errors.push_back(path + ": not valid JSON: " + parsed.error);
        return std::nullopt;
    }
    return std::move(parsed.value);
}

}  // namespace content
