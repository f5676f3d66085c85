#pragma once
// The three pages of character creation as the login road sees them: the profession page, the
// appearance page and the city map, each kept in its login-screen pointer.
class CGump;

// Deletes whichever of the three pages exist (each clears its own pointer): the login confirmation
// and a refused creation end character creation this way.
void CloseCreationPages();
