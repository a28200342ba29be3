#pragma once

class QToolBar;

// A toolbar's buttons join the Tab chain of their window, so that every command on it can be
// reached by the keyboard and shows the focus; Enter or the space bar presses the focused
// button. Call once the toolbar holds all its commands.
void ReachToolBarByTab(QToolBar* toolbar);
