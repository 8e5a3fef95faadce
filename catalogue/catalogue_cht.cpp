// Traditional Chinese catalogue texts ("CHT"). Trailing blanks are part of the texts. The left
// tilt scroll keeps its English name, and the angle-snapping page's "ON"/"OFF" have no text.
#include "catalogue/catalogue_tables.h"

namespace qm {
namespace {

constexpr CatalogueEntry kTexts[] = {
    {0, "Setting-CHT"},
    {6, "Quellmark"},
    // Main window buttons and panel headers.
    {9, "重置"},
    {10, "取消"},
    {11, "套用"},
    {12, "遊戲設定檔"},
    {13, "俯視圖"},
    {14, "側視圖"},
    {16, "按鍵指派"},
    {17, "宏管理器"},
    {18, "xy 軸靈敏度"},
    // Settings page headers.
    {19, "DPI設定"},
    {20, "燈光"},
    {21, "回報率"},
    {22, "滑鼠速度"},
    {23, "按兩下速度"},
    {24, "滾輪速度"},
    {25, "直線修正"},
    // Sensitivity sliders and button-row captions.
    {26, "x 軸"},
    {27, "y 軸"},
    {28, "按鍵1"},
    {29, "按鍵2"},
    {30, "按鍵3"},
    {31, "按鍵4"},
    {32, "按鍵5"},
    {33, "按鍵6"},
    {34, "按鍵7"},
    {35, "按鍵8"},
    {36, "按鍵9"},
    {37, "按鍵10"},
    {38, "按鍵11"},
    {39, "按鍵12"},
    // DPI actions.
    {40, "DPI +"},
    {41, "DPI -"},
    {42, "DPI 循環檔"},
    // Speed and wheel pages.
    {43, "慢"},
    {44, "快"},
    {45, "捲動行數"},
    {46, "一次捲動一個畫面"},
    // Lighting effects.
    {491, "標準"},
    {492, "呼吸"},
    {493, "霓虹"},
    // Assignment menu entries and button labels.
    {498, "點擊"},
    {499, "選項"},
    {500, "滾輪"},
    {501, "前進"},
    {502, "後退"},
    {504, "DPI設定 +"},
    {508, "基本操作功能 +"},
    {509, "多媒體指令 +"},
    {510, "文書處理功能 +"},
    {512, "指派鍵盤按鍵"},
    {515, "巨集"},
    {516, "無作用"},
    {517, "Left Tilt Scroll"},
    {518, "右傾斜捲動"},
    {519, "按兩下"},
    {523, "至少一鍵須設定為左鍵功能"},
    {524, kMakerWebAddress},
    // Tray balloons.
    {534, "DPI切換到第一段 "},
    {535, "DPI切換到第二段 "},
    {536, "DPI切換到第三段 "},
    {537, "DPI切換到第四段 "},
    {538, "DPI切換到第五段 "},
    {539, "DPI切換到第六段 "},
    {540, "DPI切換到第七段 "},
    {545, "切換到巨集"},
    {546, "退出"},
    {547, "系統沒有檢測到遊戲滑鼠Quellmark！"},
    {548, "系統檢測到遊戲滑鼠Quellmark。"},
    // Message boxes.
    {577, "是否恢復到出廠預設值?"},
    {578, "警告!!"},
    // Texts added by this program (slots from kFirstAddedSlot up) follow here.
    {590, "設定無法寫入滑鼠。請檢查連線後再按一次「套用」。"},
    {591, "此檔案不是 Quellmark 設定檔，未匯入任何內容。"},
    {592, "開啟"},
    {593, "Quellmark 仍在系統匣中執行。"},
    {594, "已儲存到滑鼠"},
    {595, "正在寫入滑鼠..."},
    // Button assignment dialogs (their Cancel buttons read slot 10).
    {600, "確定"},
    {601, "請先選擇巨集"},
    {602, "按下按鍵後可重覆執行"},
    {603, "重覆執行至再次按下任一鍵"},
    {604, "重覆執行至放開此鍵"},
    {605, "請指派一個鍵盤按鍵"},
    {606, "確定"},
    {680, "以下檔案無法讀取，已改用預設設定："},
    {681, "滑鼠已取得新設定，但無法寫入設定檔："},
    // Macro manager: refused names and lines, recording not possible.
    {660, "巨集名稱不可空白。"},
    {661, "此名稱已保留，請另選一個。"},
    {662, "已有其他巨集使用此名稱。"},
    {663, "名稱太長，清單中無法完整顯示。"},
    {664, "巨集名稱不可包含 [ ] 或 =，不可以空格開頭或結尾，也不可用引號括住。"},
    {665, "巨集已滿：滑鼠的巨集儲存空間無法再容納更多行。"},
    {666, "此桌面無法錄製：在 Wayland 下，任何程式都不能讀取在其他視窗中輸入的按鍵。請使用 X11 工作階段登入後再錄製巨集。"},
    {682, "未連接遊戲滑鼠。"},
    {683, "請將Quellmark遊戲滑鼠插入USB連接埠。偵測到滑鼠後，此視窗會自動關閉。"},
    {684, "沒有使用遊戲滑鼠的權限。"},
    {685, "已在%1找到滑鼠，但目前的使用者無權開啟。請在終端機中執行一次以下指令，安裝存取規則："},
    {686, "滑鼠可以使用後，此視窗會自動關閉。如果視窗沒有關閉，請重新插入滑鼠。"},
    {687, "無法開啟遊戲滑鼠。"},
    {688, "已在%1找到滑鼠，但開啟失敗（%2）。請重新插入滑鼠；滑鼠可以使用後，此視窗會自動關閉。"},
    {689, "複製"},
    {690, "已複製"},
};

}  // namespace

std::span<const CatalogueEntry> TraditionalChineseTexts() { return kTexts; }

}  // namespace qm
