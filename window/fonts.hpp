#pragma once

#include <QFont>

// The face of the captions, the check box and the command buttons, bold or regular.
QFont decorativeFont(bool bold);

// The report's face.
QFont reportFont();
