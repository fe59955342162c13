/*
 * Reads and writes settings below one key of HKEY_CURRENT_USER. ReadAll walks the tree from root_
 * and returns a flat list in which each key has its full path, while Has and Write take such full
 * paths and cut the hive name off again. Texts are UTF-16 in the registry and UTF-8 in the
 * entries; data of other types passes through byte for byte. Failures to open, query or write are
 * thrown as RegistryError with the system's message, but Has answers false.
 */
#include "app/platform/registry_backing.h"

#include "app/platform/windows_text.h"

#include <windows.h>

namespace vantalo {

namespace {

constexpr std::string_view kHkcu = "HKEY_CURRENT_USER";

std::string SystemMessage(LONG code) {
    wchar_t* text = nullptr;
    // Windows allocates the buffer, hence LocalFree below. Trailing dots and line ends go, so that
    // "Access is denied." fits into a longer message; a code without a text gives "error 5" or the
    // like.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                       FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0,
                   nullptr);
    std::string message = text ? Utf8FromWide(text) : "error " + std::to_string(code);
    if (text)
        LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message;
}

// "HKEY_CURRENT_USER\Software\Vantalo\X" -> L"Software\Vantalo\X".
std::wstring SubKey(const std::string& fullPath) {
    std::string_view p(fullPath);
    // Registry paths ignore case, so the prefix is compared that way. A path without the prefix is
    // taken as already relative to the hive.
    if (p.size() >= kHkcu.size() && CompareStringOrdinal(WideFromBytes(p.substr(0, kHkcu.size())).c_str(), -1,
                                                          L"HKEY_CURRENT_USER", -1, TRUE) == CSTR_EQUAL)
        p.remove_prefix(kHkcu.size());
    while (!p.empty() && p.front() == '\\')
        p.remove_prefix(1);
    return WideFromBytes(p);
}

// Closes the handle on every way out, exceptions included. Copying is barred, as two copies would
// close it twice; out() is meant for a single opening call, since a second would overwrite the
// open handle.
class Key {
  public:
    Key() = default;
    ~Key() {
        if (h_)
            RegCloseKey(h_);
    }
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    HKEY* out() { return &h_; }
    HKEY get() const { return h_; }

  private:
    HKEY h_ = nullptr;
};

// The value's data in the store's form.
RegEntry EntryOf(const std::wstring& name, DWORD type, const std::vector<BYTE>& data) {
    RegEntry e;
    e.name = Utf8FromWide(name);
    e.type = type;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        std::wstring text(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
        // Stored text may end with one NUL, several or none. The 8 bytes of "abc" with its
        // terminator make 4 wide characters and are cut to 3.
        while (!text.empty() && text.back() == L'\0')
            text.pop_back();
        e.bytes = Utf8FromWide(text);
    } else {
        e.bytes.assign(reinterpret_cast<const char*>(data.data()), data.size());
    }
    return e;
}

// Appends this key and then its subkeys, depth first, so a parent comes before its children in the
// list.
void ReadKey(HKEY parent, const std::wstring& sub, const std::string& fullPath,
             std::vector<RegKey>& out) {
    Key key;
    LONG r = RegOpenKeyExW(parent, sub.c_str(), 0, KEY_READ, key.out());
    // A missing key is no error: without the root key, ReadAll returns an empty list.
    if (r == ERROR_FILE_NOT_FOUND)
        return;
    if (r != ERROR_SUCCESS)
        throw RegistryError("The registry key " + fullPath + " could not be read: " + SystemMessage(r));

    DWORD subKeys = 0, maxSubKey = 0, values = 0, maxName = 0, maxData = 0;
    r = RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values,
                         &maxName, &maxData, nullptr, nullptr);
    if (r != ERROR_SUCCESS)
        throw RegistryError("The registry key " + fullPath + " could not be read: " + SystemMessage(r));

    RegKey self{fullPath, {}};
    // Windows reports the longest name without its terminator, but needs room for it when
    // enumerating.
    std::wstring name(maxName + 1, L'\0');
    std::vector<BYTE> data(maxData + 2);
    for (DWORD i = 0; i < values; ++i) {
        // The lengths are buffer sizes going in and actual sizes coming out, so they are set anew
        // for each value.
        DWORD nameLen = static_cast<DWORD>(name.size()), dataLen = static_cast<DWORD>(data.size()), type = 0;
        r = RegEnumValueW(key.get(), i, name.data(), &nameLen, nullptr, &type, data.data(), &dataLen);
        if (r == ERROR_NO_MORE_ITEMS)
            break;
        if (r != ERROR_SUCCESS)
            throw RegistryError("A value of the registry key " + fullPath + " could not be read: " +
                                SystemMessage(r));
        self.values.push_back(EntryOf(std::wstring(name.data(), nameLen), type,
                                      std::vector<BYTE>(data.begin(), data.begin() + dataLen)));
    }
    out.push_back(std::move(self));

    std::wstring child(maxSubKey + 1, L'\0');
    for (DWORD i = 0; i < subKeys; ++i) {
        DWORD len = static_cast<DWORD>(child.size());
        if (RegEnumKeyExW(key.get(), i, child.data(), &len, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        const std::wstring name16(child.data(), len);
        // The subkey is opened relative to this handle; the full path serves the list and the
        // error texts.
        ReadKey(key.get(), name16, fullPath + "\\" + Utf8FromWide(name16), out);
    }
}

} // namespace

RegistryBacking::RegistryBacking(std::string rootKey) : root_(std::move(rootKey)) {}

std::string RegistryBacking::Name() const {
    return "the registry key " + std::string(kHkcu) + "\\" + root_;
}

std::vector<RegKey> RegistryBacking::ReadAll() const {
    std::vector<RegKey> keys;
    ReadKey(HKEY_CURRENT_USER, WideFromBytes(root_), std::string(kHkcu) + "\\" + root_, keys);
    return keys;
}

bool RegistryBacking::Has(const std::string& key, const std::string& name) const {
    Key k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SubKey(key).c_str(), 0, KEY_QUERY_VALUE, k.out()) != ERROR_SUCCESS)
        return false;
    // With no buffers passed, the call just tells whether the value exists.
    return RegQueryValueExW(k.get(), WideFromBytes(name).c_str(), nullptr, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

void RegistryBacking::Write(const std::string& key, const RegEntry& entry) {
    Key k;
    // Opens the key if it exists, otherwise creates it along with missing parents.
    LONG r = RegCreateKeyExW(HKEY_CURRENT_USER, SubKey(key).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                             nullptr, k.out(), nullptr);
    if (r != ERROR_SUCCESS)
        throw RegistryError("Cannot write the registry key " + key + ": " + SystemMessage(r));
    const std::wstring name = WideFromBytes(entry.name);
    if (entry.type == REG_SZ || entry.type == REG_EXPAND_SZ) {
        const std::wstring text = WideFromBytes(entry.bytes);
        // The size is in bytes and includes the terminator: "abc" is written as 8 bytes.
        r = RegSetValueExW(k.get(), name.c_str(), 0, entry.type, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    } else {
        r = RegSetValueExW(k.get(), name.c_str(), 0, entry.type,
                           reinterpret_cast<const BYTE*>(entry.bytes.data()),
                           static_cast<DWORD>(entry.bytes.size()));
    }
    if (r != ERROR_SUCCESS)
        throw RegistryError("Cannot write the value " + entry.name + " of the registry key " + key + ": " +
                            SystemMessage(r));
}

} // namespace vantalo
