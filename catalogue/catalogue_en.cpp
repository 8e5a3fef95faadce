// English catalogue texts ("EN"). Trailing blanks are part of the texts.
#include "catalogue/catalogue_tables.h"

namespace qm {
namespace {

// Besides serving the "EN" catalogue, this table backs EnglishCatalogueText for every language,
// which fills its own copy from LanguageIndependentTexts and then these entries. A slot with no
// entry here, such as 607, 620, 640..654 or 691..699, is therefore empty in both. Entries are
// placed by slot number, not by position, so 680 and 681 preceding the 660 block changes nothing,
// and a repeated slot would keep its last text. Trailing blanks, as in 500 and the 534..540 stage
// notices, are kept because Fill copies each view unchanged.
constexpr CatalogueEntry kTexts[] = {
    {0, "Setting-EN"},
    {6, "Quellmark"},
    // Main window buttons and panel headers.
    {9, "Reset"},
    {10, "Cancel"},
    {11, "Apply"},
    {12, "Config"},
    {13, "Top View"},
    {14, "Side View"},
    {16, "Button Assignment"},
    {17, "Macro Manager"},
    {18, "Axis Sensitivity"},
    // Settings page headers.
    {19, "DPI Setting"},
    {20, "Lighting"},
    {21, "Polling Rate"},
    {22, "Mouse Speed"},
    {23, "Double-Click Speed"},
    {24, "Scroll Speed"},
    {25, "Angle Snapping"},
    // Sensitivity sliders and button-row captions.
    {26, "x-Axis"},
    {27, "y-Axis"},
    {28, "Button 1"},
    {29, "Button 2"},
    {30, "Button 3"},
    {31, "Button 4"},
    {32, "Button 5"},
    {33, "Button 6"},
    {34, "Button 7"},
    {35, "Button 8"},
    {36, "Button 9"},
    {37, "Button 10"},
    {38, "Button 11"},
    {39, "Button 12"},
    // DPI actions.
    {40, "DPI +"},
    {41, "DPI -"},
    {42, "DPI Loop"},
    // Speed and wheel pages.
    {43, "Slow"},
    {44, "Fast"},
    {45, "Number of Rows"},
    {46, "Scroll One screenn"},
    // Lighting effects.
    {491, "Standard"},
    {492, "Respiration"},
    {493, "Neon"},
    // Assignment menu entries and button labels.
    {498, "Click"},
    {499, "Menu"},
    {500, "Scroll "},
    {501, "Forward"},
    {502, "Back"},
    {504, "DPI Setting +"},
    {508, "Additional Commands +"},
    {509, "Multimedia Commands +"},
    {510, "Basic Commands +"},
    {512, "Assign Keyboard Key"},
    {515, "Macro"},
    {516, "Deactivated"},
    {517, "Left Tilt Scroll"},
    {518, "Right Tilt Scroll"},
    {519, "Double-Click"},
    {523, "At least one button must be set as the \"click\" function."},
    {524, kMakerWebAddress},
    // Tray balloons.
    {534, "Switch DPI into the first stage "},
    {535, "Switch DPI into the second stage "},
    {536, "Switch DPI into the third stage "},
    {537, "Switch DPI into the fourth stage "},
    {538, "Switch DPI into the fifth stage "},
    {539, "Switch DPI into the sixth stage "},
    {540, "Switch DPI into the seven stage "},
    {545, "Switch to macro key"},
    {546, "Exit"},
    {547, "The system did not detect Quellmark gaming mouse!"},
    {548, "The system detect Quellmark gaming mouse."},
    // Message boxes.
    {577, "Reset to factory default?"},
    {578, "ATTENTION!!"},
    // Angle-snapping page.
    {588, "OFF"},
    {589, "ON"},
    // Texts added by this program (slots from kFirstAddedSlot up) follow here.
    {590, "The settings could not be written to the mouse. Check its connection and click \"Apply\" again."},
    {591, "The file is not a Quellmark profile. Nothing was imported."},
    {592, "Open"},
    {593, "Quellmark keeps running in the tray."},
    {594, "Saved to the mouse"},
    {595, "Writing to the mouse..."},
    // Button assignment dialogs (their Cancel buttons read slot 10).
    {600, "OK"},
    {601, "Please select a macro!"},
    {602, "Macro runs one-time after pressing the button."},
    {603, "Macro runs endless loop until any button is pressed. "},
    {604, "Macro runs endless loop until button is released. "},
    {605, "Please assign a key"},
    {606, "Ok"},
    {680, "These files could not be read; defaults are used instead:"},
    {681, "The mouse has the new settings, but the profile file could not be written:"},
    // Macro manager: refused names and lines, recording not possible.
    {660, "A macro needs a name."},
    {661, "This name is reserved. Please choose another one."},
    {662, "Another macro already has this name."},
    {663, "The name is too long for the list."},
    {664, "A macro name cannot contain [ ] or =, begin or end with a blank, or be enclosed in quotes."},
    {665, "The macro is full: no more lines fit into its slot in the mouse."},
    {666, "Recording is not possible on this desktop: under Wayland no program may read the keys typed into other windows. Log in with an X11 session to record macros."},
    {682, "The gaming mouse is not connected."},
    {683, "Plug the Quellmark gaming mouse into a USB port. This window closes by itself when the mouse is found."},
    {684, "No permission to use the gaming mouse."},
    {685, "It was found at %1, but this user may not open it. Install the access rule once, in a terminal:"},
    {686, "This window closes by itself as soon as the mouse can be used. If it stays open, plug the mouse in again."},
    {687, "The gaming mouse cannot be opened."},
    {688, "It was found at %1, but opening it failed (%2). Plug the mouse in again; this window closes by itself when it can be used."},
    {689, "Copy"},
    {690, "Copied"},
};

}  // namespace

// BuildCatalogue reads this only for the exact code "EN"; "en" or "EN " get no language texts at
// all. EnglishCatalogueText also reads it once, on its first call, whatever language the catalogue
// was built with. The span covers every entry of the static array, and its literals outlive every
// caller, so the span may be kept.
std::span<const CatalogueEntry> EnglishTexts() { return kTexts; }

}  // namespace qm
