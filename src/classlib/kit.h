// Everything that the description of a screen needs.
#pragma once

#include "classlib/families/choice_lists.h"
#include "classlib/families/dialogs.h"
#include "classlib/families/entry_screen.h"
#include "classlib/families/list_screen.h"
#include "classlib/families/print_screen.h"
#include "classlib/registry.h"
