// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// A button's access key takes Alt: a plain letter typed while a button has the focus (or
// under a platform that offers access keys without Alt) never presses one. Installed once
// for the application; later calls do nothing.
void requireAltForMnemonics();

} // namespace ui
