#pragma once
// The JSON outline's commands, context menu and value popover. The keys and
// the menu are the coordinator's (JSONOutlineView.h, implemented beside this
// header); a scalar's "Preview" (Space, Ctrl+Y, or the menu) shows the
// application's value preview popover beside the row's Value cell, with the
// value's plain text: what it is, its most useful form, its details, a copy
// button and the tool made for it. GUI thread only.

#include "Tinkerdesk/Chrome/ValuePreviewPopover.h"
