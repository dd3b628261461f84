#pragma once

// Qt's text engine writes to stderr whenever a name or a paste holds a script that the fonts
// shape without OpenType support, or that no font has ("OpenType support missing for ...,
// script 11"): nothing the user can act on, and the program writes nothing else there. Call it
// once the application exists; every other message goes where it went before.
void keepFontMessagesQuiet();
