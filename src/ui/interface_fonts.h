#pragma once

// Makes the interface font "Tahoma" available: the installed Wine font files when present,
// otherwise Liberation Sans stands in for it.
void RegisterInterfaceFonts();
