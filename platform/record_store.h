// Where the window keeps small texts beside its settings, by key (the record
// of solves). The window stores them in its settings; tests keep them in
// memory.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tobira::platform {

class RecordStore {
 public:
  virtual ~RecordStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  virtual void Set(const std::string& key, const std::string& value) = 0;
  virtual std::vector<std::string> Keys() const = 0;
};

class MemoryRecordStore : public RecordStore {
 public:
  std::optional<std::string> Get(const std::string& key) const override {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  void Set(const std::string& key, const std::string& value) override { values_[key] = value; }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
  }

 private:
  std::map<std::string, std::string> values_;
};

}  // namespace tobira::platform
