/*
 * Lets a test change environment variables and puts them back on destruction. Set and Unset both
 * record a variable's earlier state through Remember before touching it, and the destructor
 * replays that record.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets or removes environment variables for one test and restores them after.
class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : Saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value) {
        Remember(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Remember(name);
        unsetenv(name.c_str());
    }

  private:
    void Remember(const std::string& name) {
        // The first record wins: after two calls of Set on one name, the value from before both is
        // restored.
        if (Saved.contains(name)) {
            return;
        }
        const char* value = std::getenv(name.c_str());
        // An empty optional marks a variable that did not exist, so it is removed again instead of
        // being set to "".
        Saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> Saved;
};
