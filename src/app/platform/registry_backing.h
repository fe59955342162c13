#pragma once
// The settings kept in the registry of the current user, read and written
// through the Windows registry API, values in the forms the store uses
// (texts as REG_SZ, numbers as REG_DWORD, the rest as they are).
#ifdef _WIN32
#include "core/settings/settings_store.h"

namespace vantalo {

class RegistryBacking : public SettingsBacking {
  public:
    // rootKey below HKEY_CURRENT_USER, as "Software\Vantalo".
    explicit RegistryBacking(std::string rootKey);

    std::string Name() const override;
    std::vector<RegKey> ReadAll() const override;
    bool Has(const std::string& key, const std::string& name) const override;
    void Write(const std::string& key, const RegEntry& entry) override;

  private:
    std::string root_;
};

} // namespace vantalo
#endif
