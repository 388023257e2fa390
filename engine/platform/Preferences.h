#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// A key holds one value of one type. A getter of another type than the one stored answers its
// default (an int is never read as text or as a float); a setter of any type replaces the value.
using PreferenceValue = std::variant<int, float, std::string>;

// The device's key-value preferences store.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    // The stored value of whatever type, null when the key is absent.
    virtual const PreferenceValue* Find(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Makes every write so far permanent, all or none. False when nothing could be written.
    virtual bool Flush() = 0;
};

// Values in memory only; Flush has nothing to do. The test double, and the working set of the file store.
class MemoryPreferences : public Preferences {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override { Set(key, std::string(value)); }
    void SetInt(std::string_view key, int value) override { Set(key, value); }
    void SetFloat(std::string_view key, float value) override { Set(key, value); }
    bool HasKey(std::string_view key) const override { return values.find(key) != values.end(); }
    void DeleteKey(std::string_view key) override;
    bool Flush() override { return true; }

    const PreferenceValue* Find(std::string_view key) const override;
    void Set(std::string_view key, PreferenceValue value);

private:
    std::map<std::string, PreferenceValue, std::less<>> values;
};

// A SQLite file. Writes stay in memory until Flush, which commits them in one transaction; writes
// not flushed are lost, also when the store is destroyed (call Flush before a clean exit). A file
// that cannot be opened or read is left untouched: the error is logged and the store works in memory.
// A stored value that fits none of the three types (a blob, NULL, a number out of range) is read as
// the text of its bytes, so that nothing stored is dropped unseen. A flush that fails the same way as
// the one before is not logged again.
class SqlitePreferences final : public Preferences {
public:
    explicit SqlitePreferences(std::string path);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return values.GetString(key, defaultValue);
    }
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return values.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return values.GetFloat(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override { return values.HasKey(key); }
    const PreferenceValue* Find(std::string_view key) const override { return values.Find(key); }
    void DeleteKey(std::string_view key) override;
    bool Flush() override;

    // False when the file could not be used and the store lives in memory only.
    bool IsPersistent() const { return file != nullptr; }

private:
    struct File;
    void Load();

    std::string path;
    std::unique_ptr<File> file;
    MemoryPreferences values;
    std::set<std::string, std::less<>> dirty;
    std::string lastFlushError;  // logged once until a flush succeeds or fails otherwise
};

}  // namespace eng
