/*
 * Turns a Save into JSON text and back by walking the Fields lists of its records. ToValue and
 * Writer recurse on the way out, Read and Reader on the way in, each choosing its branch by the
 * member's type at compile time. Reading keeps the first error and carries a chain of Path nodes,
 * from which the message names the member at fault. FromJson fills a Save of its own and returns
 * it only when everything fitted.
 */
#include "game/Scripts/Session/Save/Save.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <vector>

#include "engine/platform/Json.h"

namespace selvane::keldwyn::core {
namespace {

using eng::Json;

// Picks out the list members; without it a vector would fall into the record branch and fail to
// compile for want of Fields.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// The float's shortest decimal text, kept as the double of that text, so the JSON shows 59.9996
// rather than 59.99959945678711 and still reads back to the same float.
Json FloatValue(float value) {
    // JSON has no form for NaN or infinity, so both are stored as 0.
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    // A float's shortest text is far below 32 characters, which leaves room for the terminator
    // that strtod needs and to_chars does not write.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Declared ahead because Writer and ToValue call each other.
template <class T>
Json ToValue(const T& value);

struct Writer {
    Json& object;

    template <class T>
    void operator()(const char* name, const T& field) {
        object[name] = ToValue(field);
    }
    // Being no template, this overload wins for an optional string, so an empty one leaves no
    // member behind instead of a null.
    void operator()(const char* name, const std::optional<std::string>& field) {
        if (field) object[name] = *field;
    }
};

template <class T>
Json ToValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        return FloatValue(value);
    } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                         std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        // Made an array from the start, so that an empty list is still written as an array, the
        // only form Read accepts for it.
        Json array = Json::array();
        for (const auto& element : value)
            array.push_back(ToValue(element));
        return array;
    } else {
        // Made an object from the start for the same reason: a record without members must come
        // back as an object.
        Json object = Json::object();
        T::Fields(value, Writer{object});
        return object;
    }
}

// Where a member sits, spelled out only when it is reported, so that reading allocates no paths.
struct Path {
    // Each node points to the one in its caller's frame, so a Path is valid only during the call
    // it is passed to and must not be stored.
    const Path* parent = nullptr;
    const char* name = nullptr;  // null for a list element
    std::size_t index = 0;

    // Builds the text from the outermost node inwards, for example
    // PlayerData.adventure.stages[3].starCount. The top node has an empty name, so no dot stands
    // before PlayerData.
    std::string Text() const {
        std::string head = parent ? parent->Text() : std::string();
        if (!name) return head + "[" + std::to_string(index) + "]";
        return head.empty() ? std::string(name) : head + "." + name;
    }
};

SaveError SchemaError(const Path& path, std::string_view expected) {
    return {"SchemaError", "member " + path.Text() + " is not " + std::string(expected)};
}

template <class T>
std::optional<SaveError> Read(const Json& j, T& out, const Path& path);

// The visitor for reading. It shares one error slot across all members of a record, since Fields
// has no way to stop early.
struct Reader {
    const Json& object;
    const Path& path;
    std::optional<SaveError>& error;

    template <class T>
    void operator()(const char* name, T& field) {
        // After the first error the remaining members are passed over, so the message names the
        // first misfit in Fields order.
        if (error) return;
        const auto it = object.find(name);
        // A missing member keeps what the field already holds, which is its default in a new
        // record.
        if (it == object.end()) return;
        error = Read(*it, field, Path{&path, name});
    }
};

template <class Int>
std::optional<SaveError> ReadInteger(const Json& j, Int& out, const Path& path) {
    // Unsigned numbers come first because they also count as integers, and one above the int64
    // maximum would not survive being read as int64. For an int, 3000000000 is refused here as it
    // exceeds 2147483647.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            return SchemaError(path, "within range");
        }
        out = static_cast<Int>(v);
        return std::nullopt;
    }
    // A number with a fraction or exponent, even 3.0, is not an integer and is refused rather than
    // rounded.
    if (!j.is_number_integer()) return SchemaError(path, "an integer");
    const auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max()) {
        return SchemaError(path, "within range");
    }
    out = static_cast<Int>(v);
    return std::nullopt;
}

template <class T>
std::optional<SaveError> Read(const Json& j, T& out, const Path& path) {
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, std::int64_t>) {
        return ReadInteger(j, out, path);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!j.is_number()) return SchemaError(path, "a number");
        const auto v = static_cast<float>(j.get<double>());
        // A double beyond the float range, such as 1e39, turns into infinity in the conversion and
        // is caught here.
        if (!std::isfinite(v)) return SchemaError(path, "within range");
        out = v;
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return SchemaError(path, "a boolean");
        out = j.get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return SchemaError(path, "a string");
        out = j.get<std::string>();
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        // An explicit null empties the value, while a missing member leaves it alone.
        if (j.is_null()) {
            out.reset();
            return std::nullopt;
        }
        if (!j.is_string()) return SchemaError(path, "a string");
        out = j.get<std::string>();
        return std::nullopt;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return SchemaError(path, "an array");
        // Filled apart and moved in at the end, so an error in one element leaves the target list
        // as it was.
        T list;
        list.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Starts from the type's defaults, so a quest without a level reads as level 1.
            typename T::value_type element{};
            if (auto e = Read(j[i], element, Path{&path, nullptr, i})) return e;
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return std::nullopt;
    } else {
        if (!j.is_object()) return SchemaError(path, "an object");
        std::optional<SaveError> error;
        // Members before the misfit have already been written to out when an error comes back, so
        // the caller must discard the record.
        T::Fields(out, Reader{j, path, error});
        return error;
    }
}

}  // namespace

// The two root names must match those FromJson looks up; a mismatch would read as a missing member
// and silently give defaults.
std::string Save::ToJson() const {
    Json root = Json::object();
    root["PlayerData"] = ToValue(PlayerData);
    root["MetaData"] = ToValue(MetaData);
    return eng::DumpJson(root);
}

SaveReadResult Save::FromJson(std::string_view json) {
    eng::JsonParseResult parsed = eng::ParseJson(json);
    if (!parsed) return {std::nullopt, {"JsonError", parsed.error}};
    const Json& root = *parsed.value;
    if (!root.is_object()) return {std::nullopt, {"SchemaError", "the save is not a JSON object"}};
    Save save;
    // The name is empty rather than null, since a null name would be printed as a list index.
    const Path top{nullptr, ""};
    std::optional<SaveError> error;
    Reader reader{root, top, error};
    // Both members are optional: the text {} gives a Save made of defaults.
    reader("PlayerData", save.PlayerData);
    reader("MetaData", save.MetaData);
    if (error) return {std::nullopt, std::move(*error)};
    return {std::move(save), {}};
}

}  // namespace selvane::keldwyn::core
