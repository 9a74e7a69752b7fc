// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the framework: the guard in front of the platform's accessibility bridge.
//
// Any program of the user's session may call the program's accessible objects over the
// accessibility bus, and the toolkit's bridge trusts what it is sent: a call without its
// arguments, a property that does not exist, an interface the object lacks or an offset
// far outside the text ends the program or hangs it. The toolkit gives no hook for the
// calls, so the guard takes the bridge's place on the bus (the same object path) and
// checks each call against what the object offers and what the call's arguments must
// be: one that passes goes on to the bridge, its offsets clamped to the text
// (text_boundaries.h); any other is answered at once, with a D-Bus error or with the
// empty answer AT-SPI gives for it. It also answers itself what the bridge would answer
// wrongly: the pieces of a text (text_boundaries.h), range extents outside the text,
// bounded ranges (which the bridge never answers), and actions, which it confirms at
// once and does from the event loop, so that a box the action opens holds no caller.
//
// The guard stands on the path before the bridge can register there: the bridge tells
// the toolkit it is active (which the framework watches, readers.h) just before it
// registers its objects, and the guard takes the path then. The bridge's own
// registration fails, so its object answers no call but those the guard hands it.
//
// The guard's parts: the rules it judges a call by (bus_rules.h), what it learns of an
// object and answers from it itself (guard_answers.h), and the stand on the bus that
// hands the calls on (bus_guard.cpp), the one part that reaches the bridge.

// Stands on the bridge's path of the accessibility bus, or takes the bridge's place there
// when it came first; does nothing without the bus or when the guard stands already.
void GuardAccessibilityBus();
