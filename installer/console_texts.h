#pragma once

// The installer's console texts that users have always seen, exactly so, in every language.
// Its other texts are in the catalogue (texts/catalogue.h).
namespace installer::classic_texts {

inline constexpr char kEditorMissing[] =
    "Zorvan-Editor wasn't found. That means you haven't installed the editor or this patch was "
    "not placed in the Zorvan-Folder. Patch will not be installed.";
inline constexpr char kBetaPatchFound[] =
    "Beta Patch found. Please uninstall the Betapatch first. Therefor you need the "
    "Betapatch-Installer.";
inline constexpr char kPatch2005Found[] =
    "Patch for Zorvan 2005 found. Please uninstall the Zorvan2005 patch first. Therefor you need "
    "the Zorvan 2005 patch-Installer.";
inline constexpr char kExecuteAgain[] =
    "After uninstallation, execute this patch again to install it.";
inline constexpr char kAlreadyInstalled[] = "Patch is already installed. Aborting installation.";
inline constexpr char kHowToUninstall[] =
    "To uninstall the patch please execute the file \"Pellox-UnInstall.exe\".";
// Ends with two line ends of its own; nothing is added.
inline constexpr char kInstallNotice[] =
    "ATTENTION: Before installing new database updates or game updates you have to uninstall this "
    "patch by executing the file \"Pellox-UnInstall.exe\". Otherwise your database will be "
    "corrupt. After installing the updates this patch can be installed again.\r\n\r\n";
// The steps' dots follow on the same line.
inline constexpr char kPleaseWait[] =
    "This will take some time. Please wait until the window closes...";

}  // namespace installer::classic_texts
