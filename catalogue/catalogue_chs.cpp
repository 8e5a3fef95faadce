// Simplified Chinese catalogue texts ("CHS"). Trailing blanks are part of the texts.
#include "catalogue/catalogue_tables.h"

namespace qm {
namespace {

constexpr CatalogueEntry kTexts[] = {
    {0, "Setting-CHS"},
    {6, "Quellmark"},
    // Main window buttons and panel headers.
    {9, "恢复"},
    {10, "取消"},
    {11, "保存"},
    {12, "配置"},
    {13, "俯视图"},
    {14, "侧视图"},
    {16, "按钮分配"},
    {17, "宏管理器"},
    {18, "X/Y轴设置"},
    // Settings page headers.
    {19, "DPI设置"},
    {20, "灯光"},
    {21, "回报率"},
    {22, "鼠标速度"},
    {23, "双击速度"},
    {24, "滚轮速度"},
    {25, "直线修正"},
    // Sensitivity sliders and button-row captions.
    {26, "X轴"},
    {27, "Y轴"},
    {28, "按键1"},
    {29, "按键2"},
    {30, "按键3"},
    {31, "按键4"},
    {32, "按键5"},
    {33, "按键6"},
    {34, "按键7"},
    {35, "按键8"},
    {36, "按键9"},
    {37, "按键10"},
    {38, "按键11"},
    {39, "按键12"},
    // DPI actions.
    {40, "DPI +"},
    {41, "DPI -"},
    {42, "DPI loop"},
    // Speed and wheel pages.
    {43, "慢"},
    {44, "快"},
    {45, "滚动行数"},
    {46, "一次滚动一屏"},
    // Lighting effects.
    {491, "标准"},
    {492, "呼吸"},
    {493, "霓虹"},
    // Assignment menu entries and button labels.
    {498, "左键"},
    {499, "右键"},
    {500, "中键"},
    {501, "前进"},
    {502, "后退"},
    {504, "DPI设置 +"},
    {508, "Windows +"},
    {509, "多媒体 +"},
    {510, "快捷键 +"},
    {512, "单键"},
    {515, "宏"},
    {516, "按键关闭"},
    {517, "左摇摆滚轮"},
    {518, "右摇摆滚轮"},
    {519, "双击"},
    {523, "左键功能必须选择！"},
    {524, kMakerWebAddress},
    // Tray balloons.
    {534, "DPI切换到第一段 "},
    {535, "DPI切换到第二段 "},
    {536, "DPI切换到第三段 "},
    {537, "DPI切换到第四段 "},
    {538, "DPI切换到第五段 "},
    {539, "DPI切换到第六段 "},
    {540, "DPI切换到第七段 "},
    {545, "切换到宏"},
    {546, "退出"},
    {547, "系统没有检测到游戏鼠标Quellmark！"},
    {548, "系统检测到游戏鼠标Quellmark。"},
    // Message boxes.
    {577, "是否恢复到出厂默认值?"},
    {578, "注意!"},
    // Angle-snapping page.
    {588, "关闭"},
    {589, "开启"},
    // Texts added by this program (slots from kFirstAddedSlot up) follow here.
    {590, "设置未能写入鼠标。请检查连接后再次点击“保存”。"},
    {591, "该文件不是 Quellmark 配置文件，未导入任何内容。"},
    {592, "打开"},
    {593, "Quellmark 仍在托盘中运行。"},
    {594, "已保存到鼠标"},
    {595, "正在写入鼠标..."},
    // Button assignment dialogs (their Cancel buttons read slot 10).
    {600, "确定"},
    {601, "请从列表框选择一个宏"},
    {602, "重复指定次数或按任意键结束"},
    {603, "重复直到按任意键结束"},
    {604, "重复直到该按键松开结束"},
    {605, "请输入一个按键"},
    {606, "确定"},
    // Profile list page.
    {640, "配置"},
    {641, "Profile"},
    {642, "新建"},
    {643, "删除"},
    {644, "编辑"},
    {645, "复制"},
    {646, "加载"},
    {647, "保存"},
    {648, "警告"},
    {649, "最多可以存储6个配置。"},
    {650, "配置名称不能为空。"},
    {651, "已有其他配置使用此名称。"},
    {652, "无法写入配置文件。列表显示的是文件当前的内容。"},
    {680, "以下文件无法读取，已改用默认设置："},
    {681, "鼠标已获得新设置，但无法写入配置文件："},
    // Macro manager: refused names and lines, recording not possible.
    {660, "宏名称不能为空。"},
    {661, "此名称已被保留，请另选一个。"},
    {662, "已有其他宏使用此名称。"},
    {663, "名称太长，列表中无法完整显示。"},
    {664, "宏名称不能包含 [ ] 或 =，不能以空格开头或结尾，也不能用引号括起来。"},
    {665, "宏已满：鼠标的宏存储空间放不下更多的行。"},
    {666, "此桌面无法录制：在 Wayland 下，任何程序都不能读取在其他窗口中输入的按键。请使用 X11 会话登录后再录制宏。"},
};

}  // namespace

std::span<const CatalogueEntry> SimplifiedChineseTexts() { return kTexts; }

}  // namespace qm
