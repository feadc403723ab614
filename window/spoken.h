#pragma once

// The words that assistive technology gives a listener beyond what the window
// shows: each control's description, and after a Calculate command the one
// sentence of its outcome. Plain C++, so that every front end that speaks
// (the window, the page) says the same words.

#include "designs/calculate.h"

#include <string>

namespace vantrelle {

struct ControlRow;

/// What the control does or will show, in a few words; empty: nothing. A
/// frequency field is described by the frequencies it takes ("From 1.8 to
/// 450"), every other control by its row in the layout table.
std::string description(const ControlRow& row);

/// What a listener hears after a Calculate command came to this outcome, in
/// an order that makes sense to the ear: the heading or the message first,
/// then each length with its spoken name, the Beam's elements before its
/// spacings. Feet and inches are words, and the heading has none of the
/// punctuation that would be read out. Empty for an entry error, which its
/// box says.
std::string announcement(const Outcome& outcome);

} // namespace vantrelle
