import QtQuick
import QtQuick.Controls
import Kelto.App

// The workbench's help: what filtering, its three steps, the fault tolerance and the filter
// groups are, shown in a Markdown dialog.
HelpMarkdownButton {
    id: root
    objectName: "filterHelp"
    ToolTip.visible: root.hovered
    ToolTip.delay: 600
    ToolTip.text: "帮助"
    markdown: "## 什么是过滤\n\n"
              + "通过设置过滤条件，将原复式中低概率的单式号码删除，从而达到节省投注资金的目的。\n\n"
              + "## 如何使用过滤\n\n"
              + "### ⑴ 选复式\n\n选择需要过滤的原始复式号码。\n\n"
              + "### ⑵ 选条件\n\n添加并设置过滤条件后执行过滤。\n\n"
              + "### ⑶ 看结果\n\n查看过滤结果，保存或分享号码。\n\n"
              + "## 什么是容错\n\n"
              + "可以容忍过滤条件出错，只要未超出设置的出错范围，中奖注就不会被滤除。\n\n"
              + "## 什么是过滤组\n\n"
              + "多个针对单式号码的过滤条件集合(可以对组内条件设置容错)或某个针对所有号码的过滤条件。\n\n"
              + "过滤条件主要分处理 **单个号码**、**全部号码** 两大类，两类过滤条件无法放在一个分类(过滤组)中。\n\n"
              + "🌰\n\n"
              + "**奇号个数** 属于针对 **单个号码** 的过滤条件，过滤时对每一注号码单独计算条件处理。 \n\n"
              + "**随机截取** 条件属于针对全部号码过滤的条件，需要一个独立分组。"
}
