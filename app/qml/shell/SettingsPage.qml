// Not bound: its components are instantiated by Loaders, which Qt 6.4 refuses for bound ones.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelto.App

// "设置": the user name, the look of the current game ("主题", kept open or closed), the games
// on offer ("彩种"), the sizes of the local server's stores with the free memory ("数据"), the
// data server's address ("数据服务器") and the about sheet. Every card reads and writes the program-wide models.
BaseWidget {
    id: root

    title: "设置"

    PageScroll {
        id: scroll
        anchors.fill: parent
        spacing: 8

        Item {
            width: 1
            height: 3
        }

        CardBox {
            width: parent.width

            UserListTile {}
        }

        CardBox {
            width: parent.width

            StorageExpansionTile {
                objectName: "themeCard"
                key: "theme"
                iconName: "palette"
                title: "主题"
                content: Component {
                    Column {
                        M3ThemeSwitch {}
                        DarkModeSwitch {}
                        CustomThemeSwitch {}
                        PrimaryColor {}
                    }
                }
            }
        }

        CardBox {
            width: parent.width

            ExpansionWidget {
                objectName: "lotCard"
                storageKey: "lot"
                iconName: "games"
                title: "彩种"
                content: Component {
                    LotCheckedSwitch {}
                }
            }
        }

        CardBox {
            width: parent.width

            ExpansionWidget {
                objectName: "dataCard"
                storageKey: "data"
                iconName: "storage"
                title: "数据"
                content: Component {
                    Column {
                        StorageTile {
                            objectName: "cacheTile"
                            iconName: "clock"
                            title: "缓存"
                            explanation: "临时数据。"
                            path: "/v1/cache/cache/size"
                        }
                        StorageTile {
                            objectName: "omitTile"
                            iconName: "bars"
                            title: "遗漏数据"
                            explanation: "历史开奖号码遗漏数据，清空后会在下次使用时自动重建。"
                            path: "/v1/cache/omit/size"
                            clearPath: "/v1/cache/omit/clear"
                            clearQuestion: "是否清空遗漏统计数据?"
                        }
                        StorageTile {
                            objectName: "dbTile"
                            iconName: "list"
                            title: "历史奖号"
                            explanation: "历史开奖信息。"
                            path: "/v1/cache/db/size"
                        }
                        StorageTile {
                            objectName: "bucketTile"
                            iconName: "basket"
                            title: "号码篮"
                            explanation: "请到特定彩种过滤功能号码篮清理。"
                            path: "/v1/cache/bucket/size"
                        }
                        StorageTile {
                            objectName: "memoryTile"
                            iconName: "memory"
                            title: "剩余内存"
                            path: "/v1/mem"
                            memory: true
                        }
                    }
                }
            }
        }

        CardBox {
            width: parent.width

            DataServerTile {
                objectName: "dataServerTile"
            }
        }

        // The built pages with user content that no menu of the start page opens ("/fonts"
        // and "/test" stay routed for the tests and the gallery, unlisted).
        CardBox {
            width: parent.width

            ExpansionWidget {
                objectName: "toolsCard"
                storageKey: "tools"
                iconName: "build"
                title: "工具"
                content: Component {
                    Column {
                        Repeater {
                            model: [
                                { name: "计算器", icon: "calculator", path: "/expr" },
                                { name: "文件管理", icon: "folder", path: "/tools_file_explorer" },
                                { name: "电视版首页", icon: "video", path: "/tv" }
                            ]
                            delegate: ListRow {
                                required property var modelData
                                objectName: "tool_" + modelData.path
                                width: parent ? parent.width : 0
                                iconName: modelData.icon
                                text: modelData.name
                                chevron: true
                                onClicked: Router.push(modelData.path)
                            }
                        }
                    }
                }
            }
        }

        CardBox {
            width: parent.width

            AboutTile {}
        }

        Item {
            width: 1
            height: 9
        }
    }
}
