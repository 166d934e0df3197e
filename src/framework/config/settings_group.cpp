/*
 * Leads from a settings group through its configuration to the owning component and that
 * component's security facade.
 */
#include "framework/config/settings_group.h"

#include "framework/component/dfe_component.h"
#include "framework/config/configuration.h"

namespace tarvo {

TZarqDFe* SettingsGroup::Component() const { return configuration_.Owner(); }

TDFeSSL* SettingsGroup::Facade() const {
  TZarqDFe* component = Component();
  return component ? &component->SSL : nullptr;
}

}  // namespace tarvo
