#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loc/Localization.h"
#include "engine/platform/Json.h"

namespace content {

// Typed reads of designers' JSON that collect one clear error per problem, naming file and field.
class JsonFields {
public:
    JsonFields(std::string file, std::vector<std::string>& errors) : file(std::move(file)), errors(errors) {}

    const std::string& File() const { return file; }
    void Error(std::string_view path, std::string_view message);

    // True when `value` is an object whose keys are all in `allowed`; each other key is an error.
    bool Object(const eng::Json& value, std::string_view path, std::span<const std::string_view> allowed);
    bool Object(const eng::Json& value, std::string_view path,
                std::initializer_list<std::string_view> allowed) {
        return Object(value, path, std::span<const std::string_view>(allowed.begin(), allowed.size()));
    }
    // The array at obj[key], or null (with an error) when it is missing or not an array.
    const eng::Json* Array(const eng::Json& obj, std::string_view path, std::string_view key);
    std::optional<int> Int(const eng::Json& obj, std::string_view path, std::string_view key);
    std::optional<float> Float(const eng::Json& obj, std::string_view path, std::string_view key);
    // The same, within [min, max]: a value outside is an error that names the range.
    std::optional<int> Int(const eng::Json& obj, std::string_view path, std::string_view key, int min,
                           int max);
    std::optional<float> Float(const eng::Json& obj, std::string_view path, std::string_view key, float min,
                               float max);
    std::optional<bool> Bool(const eng::Json& obj, std::string_view path, std::string_view key);
    std::optional<std::string> String(const eng::Json& obj, std::string_view path, std::string_view key);
    // A name out of `names`; the result is its index.
    std::optional<int> Enum(const eng::Json& obj, std::string_view path, std::string_view key,
                            const std::vector<std::string_view>& names);
    // A string table entry: {"table": "Units", "entry": "HumanArcherTitle"}.
    std::optional<eng::loc::LocalizedString> LocalizedString(const eng::Json& obj, std::string_view path,
                                                             std::string_view key);
    std::optional<std::vector<float>> Vector3(const eng::Json& obj, std::string_view path,
                                              std::string_view key);

    static std::string Join(std::string_view path, std::string_view key);
    static std::string Index(std::string_view path, std::size_t i);

private:
    const eng::Json* Field(const eng::Json& obj, std::string_view path, std::string_view key);
    void TypeError(std::string_view path, std::string_view expected, const eng::Json& got);

    std::string file;
    std::vector<std::string>& errors;
};

// Reads a whole file as JSON, or records why it could not.
std::optional<eng::Json> ReadJsonFile(const std::string& path, std::vector<std::string>& errors);

}  // namespace content
