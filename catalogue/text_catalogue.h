#pragma once
// The text catalogue: one process-wide table of UI texts addressed by slot number, filled once at
// start-up for the profile's language ("CHS", "CHT", "EN" or "DE"). Texts are UTF-8.
#include <string>
#include <string_view>

namespace qm {

// Slots the program's windows read. Slots not named here stay empty.
enum TextSlot : int {
  kSlotLabelSection = 0,  // ini section of the button-row labels: "Setting-EN" and so on
  kSlotTitle = 6,         // "Quellmark": window title and tray tip
  kSlotReset = 9,
  kSlotCancel = 10,
  kSlotApply = 11,
  kSlotConfig = 12,
  kSlotTopView = 13,
  kSlotSideView = 14,
  kSlotButtonAssignment = 16,
  kSlotMacroManager = 17,
  kSlotAxisSensitivity = 18,
  kSlotDpiSetting = 19,  // settings page headers 19..25
  kSlotLighting = 20,
  kSlotPollingRate = 21,
  kSlotMouseSpeed = 22,
  kSlotDoubleClickSpeed = 23,
  kSlotScrollSpeed = 24,
  kSlotAngleSnapping = 25,
  kSlotXAxis = 26,
  kSlotYAxis = 27,
  kSlotButton1 = 28,  // "Button 1" .. "Button 12" in slots 28..39
  kSlotDpiUp = 40,
  kSlotDpiDown = 41,
  kSlotDpiLoop = 42,
  kSlotSlow = 43,
  kSlotFast = 44,
  kSlotNumberOfRows = 45,
  kSlotScrollOneScreen = 46,
  kSlotProfile1 = 252,  // "PROFILE 1" .. "PROFILE 6" in slots 252..257, every language
  kSlotLoadCaps = 258,
  kSlotSaveCaps = 259,
  kSlotResetCaps = 260,
  kSlotDpiStageColor = 488,  // "DPI Stage Color " also in 489, every language
  kSlotDpiStageColor2 = 489,
  kSlotLightStandard = 491,
  kSlotLightRespiration = 492,
  kSlotLightNeon = 493,
  kSlotClick = 498,  // assignment menu entries and button labels 498..519
  kSlotMenu = 499,
  kSlotScroll = 500,
  kSlotForward = 501,
  kSlotBack = 502,
  kSlotDpiSettingMenu = 504,
  kSlotAdditionalCommands = 508,
  kSlotMultimediaCommands = 509,
  kSlotBasicCommands = 510,
  kSlotAssignKey = 512,
  kSlotMacro = 515,
  kSlotDeactivated = 516,
  kSlotLeftTilt = 517,
  kSlotRightTilt = 518,
  kSlotDoubleClick = 519,
  kSlotLastClickGuard = 523,  // "At least one button must be set as the "click" function."
  kSlotWebAddress = 524,
  kSlotDpiStageSwitch1 = 534,  // "Switch DPI into the first stage " .. seventh in 534..540
  kSlotSwitchToMacroKey = 545,
  kSlotExit = 546,
  kSlotMouseNotDetected = 547,
  kSlotMouseDetected = 548,
  kSlotResetQuestion = 577,
  kSlotAttention = 578,
  kSlotOff = 588,
  kSlotOn = 589,

  // Texts this program adds beyond the original set start here. To add one: name its slot
  // below (kFirstAddedSlot, kFirstAddedSlot + 1, ...), keep it below kCatalogueSlotCount, in its subject's block
  // below, and fill it in all four language files (catalogue_en/de/chs/cht.cpp).
  kFirstAddedSlot = 590,
  kSlotUploadFailed = kFirstAddedSlot,  // Apply could not write the mouse
  kSlotImportRefused = 591,             // an imported file is not a profile file
  kSlotOpen = 592,                      // tray menu: shows the main window
  kSlotKeepsRunning = 593,              // balloon at the first hide into the tray
  kSlotSavedToMouse = 594,              // confirmation after an upload
  kSlotWritingToMouse = 595,            // label of the upload's progress bar

  // Added texts by subject, each block with room to grow:
  //   600..619 button assignment and its dialogs, 620..639 settings pages, 640..659 profile list,
  //   660..679 macro manager, 680..699 start-up, notices and feedback.
  kFirstAssignmentSlot = 600,
  kFirstSettingsPageSlot = 620,
  kFirstProfileListSlot = 640,
  kFirstMacroManagerSlot = 660,

  // The profile list page.
  kSlotProfileListTitle = kFirstProfileListSlot,  // "Configuration"
  kSlotProfileBaseName = 641,                     // "Profile": new entries are named from it
  kSlotProfileNew = 642,
  kSlotProfileDelete = 643,
  kSlotProfileEdit = 644,
  kSlotProfileCopy = 645,  // also the word a copied entry's name starts with
  kSlotProfileLoad = 646,
  kSlotProfileSave = 647,
  kSlotProfileWarning = 648,       // "ATTENTION!": caption of the page's message boxes
  kSlotProfileLimit = 649,         // "Up to 6 Profiles Possible."
  kSlotProfileNameEmpty = 650,     // a rename to an empty name was refused
  kSlotProfileNameTaken = 651,     // a rename to another entry's name was refused
  kSlotProfileFilesFailed = 652,   // a list change could not write the profile files
  kSlotProfileDeleteQuestion = 653,  // asked before a delete; "%1": the profile's name
  kSlotProfileLastOne = 654,         // delete refused: the list keeps at least one profile
  kFirstNoticeSlot = 680,
  kSlotUnreadableFiles = kFirstNoticeSlot,  // files a load could not use, defaults instead
  kSlotSaveFailed = 681,                    // the mouse took the settings, the file did not
  // The notice shown while no mouse is connected, and the tray tip meanwhile. "%1" stands for
  // the device node, "%2" for the system's reason.
  kSlotNoMouse = 682,                 // heading: not connected
  kSlotNoMouseHint = 683,             // plug it in; the notice closes by itself
  kSlotNoPermission = 684,            // heading: found, but this user may not open it
  kSlotNoPermissionHint = 685,        // where it was found (%1); the rule's command follows
  kSlotNoPermissionAfter = 686,       // the notice closes once the mouse can be used
  kSlotCannotOpen = 687,              // heading: found, but opening failed otherwise
  kSlotCannotOpenHint = 688,          // where (%1) and why (%2)
  kSlotCopyCommand = 689,             // the notice's button that copies the command
  kSlotCommandCopied = 690,           // its caption once it has
  kSlotDataFolderUnusable = 691,      // the per-user profile folder could not be had; why follows
  // The question before edits that are not applied would be lost ("%1": the profile's name);
  // its buttons are kSlotApply, kSlotDiscardEdits and kSlotKeepEditing.
  kSlotUnappliedTitle = 692,
  kSlotUnappliedQuestion = 693,
  kSlotDiscardEdits = 694,
  kSlotKeepEditing = 695,
  kSlotUnappliedMark = 696,     // the main window's status line while edits are not applied
  kSlotCurrentProfile = 697,    // "Profile: %1", the main window's bottom line
  kSlotDamagedCopiesKept = 698, // after the list of files a load could not use
  kSlotFieldsReset = 699,       // "%1": a settings file; the fields reset follow

  // Button assignment dialogs (block 600..619). Their Cancel buttons read kSlotCancel.
  kSlotMacroDialogOk = kFirstAssignmentSlot,  // macro choice dialog: "OK"
  kSlotMacroDialogPrompt = 601,               // "Please select a macro!"
  kSlotMacroModeOnce = 602,                   // run modes 0..2 in 602..604
  kSlotMacroModeUntilPressed = 603,
  kSlotMacroModeWhileHeld = 604,
  kSlotKeyDialogPrompt = 605,  // key capture dialog: "Please assign a key"
  kSlotKeyDialogOk = 606,      // "Ok"
  kSlotKeyNotAssignable = 607,  // a key the mouse cannot send was pressed; OK does not take it

  // The settings pages (block 620..639).
  kSlotNoDpiStageQuestion = kFirstSettingsPageSlot,  // Apply with every DPI stage switched off

  // The macro manager (block 660..679): why a typed macro name or a new line was refused, and
  // why recording cannot start.
  kSlotMacroNameEmpty = kFirstMacroManagerSlot,
  kSlotMacroNameReserved = 661,    // the name of the store's own name-list section
  kSlotMacroNameTaken = 662,       // another macro's name, ignoring case
  kSlotMacroNameTooLong = 663,     // longer than a row of the name list
  kSlotMacroNameCharacters = 664,  // "[", "]", "=", outer blanks or enclosing quotes
  kSlotMacroSlotFull = 665,        // the lines would not fit in the mouse's macro slot
  kSlotRecordingUnavailable = 666, // no global key capture on this desktop (Wayland)
};

// Slots 0 .. kCatalogueSlotCount-1 exist.
inline constexpr int kCatalogueSlotCount = 700;

// The language codes the catalogue knows.
inline constexpr std::string_view kLanguageChs = "CHS";
inline constexpr std::string_view kLanguageCht = "CHT";
inline constexpr std::string_view kLanguageEn = "EN";
inline constexpr std::string_view kLanguageDe = "DE";

// Empties every slot, fills the language-independent slots, then the slots of the language whose
// code equals languageCode exactly (case-sensitive, whole text). Any other code, "en" or "EN "
// included, leaves the language slots empty, slot 0 too. Built once at start-up; calling it
// again rebuilds the table from scratch.
void BuildCatalogue(std::string_view languageCode);

// The text of a slot; empty for an unfilled slot or a number outside the table.
const std::string& CatalogueText(int slot);

// The English text of a slot, whatever language the catalogue was built with (for the few
// windows that fall back to English for a language the catalogue does not know).
const std::string& EnglishCatalogueText(int slot);

// The code the catalogue was last built with, as given (empty before the first build).
const std::string& CatalogueLanguage();

}  // namespace qm
