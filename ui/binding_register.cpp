#include "ui/binding.h"
#include "ui/widgets/combo.h"
#include "ui/widgets/edit.h"
#include "ui/widgets/list.h"

void RegisterDataWidgetTypes() {
    RegisterEditType();
    RegisterListTypes();
    RegisterComboType();
}
