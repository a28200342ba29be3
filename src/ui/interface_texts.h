#pragma once

class InterfaceTranslator;

// Installs the Ukrainian texts of the interface: the built-in texts of our toolkit (fetched
// as QCoreApplication::translate("Toolkit", "<English default>")), of Qt's editors' context
// menus, dialog buttons and file dialog. Texts outside the table stay English. Installing
// again changes nothing.
void LocalizeInterfaceTexts();

// The installed translator, null before the first LocalizeInterfaceTexts().
const InterfaceTranslator* InstalledInterfaceTranslator();
