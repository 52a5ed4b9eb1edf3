#pragma once

class QWidget;

// The key handling of a window's two period date edits: Enter or Down moves
// the focus to the next tab stop after the edit, Up to the previous one;
// other keys do nothing. The key is never consumed. tecla is a Qt key code.
void Data1KeyDown(QWidget *edit, int tecla);

// Binds Data1KeyDown to the edits' key presses.
void instalaData1KeyDown(QWidget *edit1, QWidget *edit2);
