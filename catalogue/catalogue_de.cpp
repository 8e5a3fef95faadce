// German catalogue texts ("DE"). Trailing blanks are part of the texts. Some texts are English
// on purpose (the tilt scroll, the first DPI stage and the connection notices), and the
// angle-snapping page's "ON"/"OFF" have no German text.
#include "catalogue/catalogue_tables.h"

namespace qm {
namespace {

// Each entry is copied into the slot its number names, so entry order is free (680 and 681 sit
// before the 660 block), and if a slot were listed twice the later line would win. BuildCatalogue
// clears every slot first, so a slot missing here reads as an empty string under "DE" rather than
// falling back to English. Examples are 588, 589, 607, 620, 653, 654 and 692..699. A number
// outside 0..699 is dropped without notice. The %1 and %2 in 685 and 688 mark where the device
// node and the system's reason go, so a translation keeps both.
constexpr CatalogueEntry kTexts[] = {
    {0, "Setting-DE"},
    {6, "Quellmark"},
    // Main window buttons and panel headers.
    {9, "Zurücksetzen"},
    {10, "Abbrechen"},
    {11, "Anwenden"},
    {12, "Spiel-Profile"},
    {13, "Draufsicht"},
    {14, "Seitenansicht"},
    {16, "Tastenbelegung"},
    {17, "Makro-Manager"},
    {18, "Achsen-Empfindlichkeit"},
    // Settings page headers.
    {19, "DPI-Einstellung"},
    {20, "Beleuchtung"},
    {21, "Abfragerate"},
    {22, "Mausgeschwindigkeit"},
    {23, "Doppelklick-Geschwindigkeit"},
    {24, "Scroll-Geschwindigkeit"},
    {25, "Winkelkorrektur"},
    // Sensitivity sliders and button-row captions.
    {26, "x-Achse"},
    {27, "y-Achse"},
    {28, "Taste 1"},
    {29, "Taste 2"},
    {30, "Taste 3"},
    {31, "Taste 4"},
    {32, "Taste 5"},
    {33, "Taste 6"},
    {34, "Taste 7"},
    {35, "Taste 8"},
    {36, "Taste 9"},
    {37, "Taste 10"},
    {38, "Taste 11"},
    {39, "Taste 12"},
    // DPI actions.
    {40, "DPI +"},
    {41, "DPI -"},
    {42, "DPI Schleife"},
    // Speed and wheel pages.
    {43, "Langsam"},
    {44, "Schnell"},
    {45, "Anzahl der Zeilen"},
    {46, "Seitenweise scrollen"},
    // Lighting effects.
    {491, "Standard"},
    {492, "Atmung"},
    {493, "Neon"},
    // Assignment menu entries and button labels.
    {498, "Klick"},
    {499, "Menü"},
    {500, "Scrollen"},
    {501, "Vorwärts"},
    {502, "Zurück"},
    {504, "DPI-Einstellung +"},
    {508, "Zusätzliche-Funktionen +"},
    {509, "Multimedia-Funktionen +"},
    {510, "Grundlegende-Funktionen +"},
    {512, "Keyboard-Taste zuweisen +"},
    {515, "Makro"},
    {516, "Deaktiviert"},
    {517, "Left Tilt Scroll"},
    {518, "Kippscrollen rechts"},
    {519, "Doppelklick"},
    {523, "Mindestens eine Taste muss mit der „Klick“-Funktion belegt sein."},
    {524, kMakerWebAddress},
    // Tray balloons.
    {534, "Switch DPI into the first stage "},
    {535, "DPI auf die zweite Stufe umgeschaltet "},
    {536, "DPI auf die dritte Stufe umgeschaltet "},
    {537, "DPI auf die vierte Stufe umgeschaltet "},
    {538, "DPI auf die fünfte Stufe umgeschaltet "},
    {539, "DPI auf die sechste Stufe umgeschaltet "},
    {540, "DPI auf die siebte Stufe umgeschaltet "},
    {545, "Switch to macro key"},
    {546, "Exit"},
    {547, "The system did not detect Quellmark gaming mouse!"},
    {548, "The system detect Quellmark gaming mouse."},
    // Message boxes.
    {577, "Auf Werkseinstellungen zurücksetzen?"},
    {578, "ACHTUNG!!"},
    // Texts added by this program (slots from kFirstAddedSlot up) follow here.
    {590, "Die Einstellungen konnten nicht in die Maus geschrieben werden. Prüfen Sie die Verbindung und klicken Sie erneut auf „Anwenden“."},
    {591, "Die Datei ist kein Quellmark-Profil. Es wurde nichts importiert."},
    {592, "Öffnen"},
    {593, "Quellmark läuft im Infobereich weiter."},
    {594, "In der Maus gespeichert"},
    {595, "Schreibe in die Maus ..."},
    // Button assignment dialogs (their Cancel buttons read slot 10).
    {600, "OK"},
    {601, "Bitte wählen Sie ein Makro aus!"},
    {602, "Makro bei Tastendruck einmalig ausführen."},
    {603, "Makro endlos ausführen, bis erneuter Tastendruck erfolgt."},
    {604, "Makro bei dauerhaft gedrückter Taste endlos ausführen."},
    {605, "Bitte wählen Sie eine Taste aus."},
    {606, "OK"},
    // Profile list page.
    {640, "Game Profil"},
    {641, "Profil"},
    {642, "Neu"},
    {643, "Löschen"},
    {644, "Bearbeiten"},
    {645, "Kopieren"},
    {646, "Laden"},
    {647, "Speichern"},
    {648, "ACHTUNG!"},
    {649, "Maximal 6 Profile möglich."},
    {650, "Ein Profil braucht einen Namen."},
    {651, "Ein anderes Profil hat bereits diesen Namen."},
    {652, "Die Profildateien konnten nicht geschrieben werden. Die Liste zeigt, was sie jetzt enthalten."},
    {680, "Diese Dateien konnten nicht gelesen werden; stattdessen gelten die Standardwerte:"},
    {681, "Die Maus hat die neuen Einstellungen, aber die Profildatei konnte nicht geschrieben werden:"},
    // Macro manager: refused names and lines, recording not possible.
    {660, "Ein Makro braucht einen Namen."},
    {661, "Dieser Name ist reserviert. Bitte wählen Sie einen anderen."},
    {662, "Ein anderes Makro hat bereits diesen Namen."},
    {663, "Der Name ist zu lang für die Liste."},
    {664, "Ein Makroname darf weder [ ] noch = enthalten, nicht mit einem Leerzeichen beginnen oder enden und nicht in Anführungszeichen stehen."},
    {665, "Das Makro ist voll: Im Makrospeicher der Maus ist kein Platz für weitere Zeilen."},
    {666, "Aufzeichnen ist auf diesem Desktop nicht möglich: Unter Wayland darf kein Programm die Tasten anderer Fenster mitlesen. Melden Sie sich mit einer X11-Sitzung an, um Makros aufzuzeichnen."},
    {682, "Die Gaming-Maus ist nicht angeschlossen."},
    {683, "Schließen Sie die Quellmark Gaming-Maus an einen USB-Anschluss an. Dieses Fenster schließt sich von selbst, sobald die Maus gefunden wird."},
    {684, "Keine Berechtigung für die Gaming-Maus."},
    {685, "Sie wurde unter %1 gefunden, aber dieser Benutzer darf sie nicht öffnen. Installieren Sie einmalig die Zugriffsregel in einem Terminal:"},
    {686, "Dieses Fenster schließt sich von selbst, sobald die Maus benutzt werden kann. Bleibt es offen, stecken Sie die Maus erneut ein."},
    {687, "Die Gaming-Maus kann nicht geöffnet werden."},
    {688, "Sie wurde unter %1 gefunden, aber das Öffnen ist fehlgeschlagen (%2). Stecken Sie die Maus erneut ein; dieses Fenster schließt sich von selbst, sobald sie benutzt werden kann."},
    {689, "Kopieren"},
    {690, "Kopiert"},
    {691, "Der Ordner für Ihre Profile konnte nicht angelegt werden; Änderungen können daher nicht gespeichert werden:"},
};

}  // namespace

// Returns a span over the whole static array, so its length follows the initializer and adding a
// line needs no count elsewhere. The texts are literals with static storage, so the views stay
// valid for the whole run; Fill copies them into the catalogue's strings. TextsOfLanguage asks for
// this table only when the code is exactly "DE", after the CHS, CHT and EN checks fail.
std::span<const CatalogueEntry> GermanTexts() { return kTexts; }

}  // namespace qm
