#pragma once

#include <QString>

// The main block: creates the ten windows once, in their fixed order, and tears them down.
// Tests build the whole set in a temporary folder with these.
void createWindowSet();
void destroyWindowSet();

// Starts the program: applies the build's style, creates the windows and runs the loop.
int runLexmira(int &argc, char **argv, const QString &styleName);
