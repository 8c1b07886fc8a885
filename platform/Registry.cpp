/*
 * Opens a registry key by path and reads typed values from it through the current backend. OpenKey
 * records the path that the read methods use, so it has to succeed first; with no key open, the
 * queries report nothing found and the Read methods throw.
 */
#include "platform/Registry.h"

#include "platform/Backend.h"
#include "platform/Exceptions.h"

#include <cstring>

namespace {

// A leading backslash makes the name start from the root: with "A" open, "B" gives "A\B" but "\B"
// gives "B". An empty name means the current key.
std::string JoinKey(const std::string& current, const std::string& name) {
    if (!name.empty() && (name.front() == '\\' || current.empty())) {
        return name.front() == '\\' ? name.substr(1) : name;
    }
    return name.empty() ? current : current + "\\" + name;
}

} // namespace

bool TRegistry::OpenKey(const std::string& name, bool create) {
    const std::string path = JoinKey(open_ ? path_ : std::string(), name);
    glimmer::Backend& backend = glimmer::CurrentBackend();
    const bool opened = backend.RegistryKeyExists(root_, path) ||
                        (create && backend.CreateRegistryKey(root_, path));
    // The state changes only on success, so a failed call leaves the previously opened key in use.
    if (opened) {
        path_ = path;
        open_ = true;
    }
    return opened;
}

void TRegistry::CloseKey() {
    path_.clear();
    open_ = false;
}

bool TRegistry::ValueExists(const std::string& name) const {
    return open_ && glimmer::CurrentBackend().ReadRegistryValue(root_, path_, name).has_value();
}

TRegDataType TRegistry::GetDataType(const std::string& name) const {
    if (!open_) {
        return rdUnknown;
    }
    const auto value = glimmer::CurrentBackend().ReadRegistryValue(root_, path_, name);
    if (!value) {
        return rdUnknown;
    }
    switch (value->type) {
    case REG_SZ:
        return rdString;
    case REG_EXPAND_SZ:
        return rdExpandString;
    case REG_DWORD:
        return rdInteger;
    case REG_BINARY:
        return rdBinary;
    default:
        return rdUnknown;
    }
}

int TRegistry::ReadInteger(const std::string& name) const {
    const auto value =
        open_ ? glimmer::CurrentBackend().ReadRegistryValue(root_, path_, name) : std::nullopt;
    // The size test guards the memcpy below, which always copies four bytes.
    if (!value || value->type != REG_DWORD || value->data.size() != sizeof(std::int32_t)) {
        throw ERegistryException("Invalid data type for '" + name + "'");
    }
    std::int32_t result = 0;
    std::memcpy(&result, value->data.data(), sizeof result);
    return result;
}

std::string TRegistry::ReadString(const std::string& name) const {
    const auto value =
        open_ ? glimmer::CurrentBackend().ReadRegistryValue(root_, path_, name) : std::nullopt;
    if (!value || (value->type != REG_SZ && value->type != REG_EXPAND_SZ)) {
        throw ERegistryException("Invalid data type for '" + name + "'");
    }
    std::string text(value->data.begin(), value->data.end());
    // Cuts the text at the first zero character, so stored terminators do not count towards its
    // length. Data without one is kept whole, as c_str() supplies its own.
    text.resize(std::strlen(text.c_str()));
    return text;
}
