// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The year change, from the year field's text to the twelve grids, hop by hop. The
// stored description fixes two names: the year field's event OnChange and the window's
// handler OnChange ("OnChange = OnChange" on SpinEdit1); the window's creation event
// OnCreate and its handler FormCreate likewise. Everything else has a name of its own.
//
//  1. year_field::YearEditBox (a QLineEdit) emits textChanged: the user typed, pasted or undid.
//     TSpinEdit's constructor connects it to year_field::SpinValue::changed(); a write of
//     Value and a step come to changed() directly, once the new text is in place.
//  2. year_field::SpinValue::changed() calls the holder's textChanged() (year_field/spin_value.hpp).
//  3. TSpinEdit::textChanged() emits the signal TSpinEdit::OnChange(Sender) through
//     foundation::raiseEvent, which raises a slot's error again on this side of Qt.
//  4. The signal reaches the slot TForm1::OnChange(Sender): calendar_window::applyDescription
//     connected them by name, as a form loader connects a .ui file's connections
//     (QObject::connect with the QMetaMethods of the names the description gives).
//  5. TForm1::OnChange runs calendar_window::showFieldYear in foundation::runHandler, which keeps
//     its error for the raiser (calendar_window/year_calendar_logic.hpp).
//  6. calendar_window::showFieldYear writes grid i's year and month (month_grid::CalendarModel::setYear,
//     setMonth), reading the field's Value afresh for each grid.
//  7. month_grid::CalendarModel re-lays-out its month, asks its view (TCalendar) to repaint
//     and tells its listener (TCalendar, for screen readers), then calls dateChanged.
//  8. TCalendar emits its signal dateChanged(); nothing in the window listens to it.
//
// At start-up TApplication::CreateForm emits TForm1::OnCreate, connected to the slot
// TForm1::FormCreate, which runs calendar_window::showTodaysYear: today's year is written to
// the field, and the chain above runs from step 2.
