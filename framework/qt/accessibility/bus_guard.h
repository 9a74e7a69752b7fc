// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the guard in front of the platform's accessibility bridge.
//
// Any program of the user's session may call the program's accessible objects over the
// accessibility bus, and the toolkit's bridge trusts what it is sent: a call without its
// arguments, a property that does not exist, an interface the object lacks or an offset
// far outside the text ends the program or hangs it. The toolkit gives no hook for the
// calls, so the guard takes the bridge's place on the bus (the same object path, taken
// over once the bridge has registered it) and checks each call against what the object
// offers and what the call's arguments must be: one that passes goes on to the bridge,
// unchanged; any other is answered at once, with a D-Bus error or with the empty answer
// AT-SPI gives for it. It also answers itself what the bridge would answer
// wrongly: the pieces of a text (text_boundaries.h), range extents outside the text,
// bounded ranges (which the bridge never answers), and actions, which it confirms at
// once and does from the event loop, so that a box the action opens holds no caller.

// Takes the bridge's place on the accessibility bus; does nothing when the bridge has
// not registered its objects (no reader) or the guard stands already.
void GuardAccessibilityBus();
