/*
 * Turns a card number or a dice status into the Japanese text shown for it, and gives an empty
 * string for a value without one.
 */
#include "state/CardTexts.h"

#include <array>

namespace zentorra {

QString CardInstruction(int16_t card) {
    // The place in the array is the card number: entry 0 is the gold coin, entry 15 the swap of
    // places. Reordering the entries would give cards the wrong text.
    static const std::array<QString, 16> instructions = {
        QStringLiteral("金貨を1枚獲得"),
        QStringLiteral("自車3回休み"),
        QStringLiteral("自車が前のサービスエリアまで戻される"),
        QStringLiteral("自車60km/h制限\r\nこのセットの間、サイコロが6までしか出ない"),
        QStringLiteral("自車が次のサービスエリアまで進める"),
        QStringLiteral("自車サイコロが5しか出なくなる"),
        QStringLiteral("自車が次のジャンクションまで進める"),
        QStringLiteral("もう一度サイコロを振れる"),
        QStringLiteral("トップの車を直前のサービスエリアまで戻せる"),
        QStringLiteral("他車全車60km/h制限\r\nこのセットの間、サイコロが6までしか出ない"),
        QStringLiteral("他車全車1回休み"),
        QStringLiteral("トップ車3回休み"),
        QStringLiteral("セットの間、トップ車のサイコロが1以外出なくなる"),
        QStringLiteral("すぐ前の車の1つ後ろまで進める"),
        QStringLiteral("トップ車の1つ後ろまで進める"),
        QStringLiteral("1位と4位、2位と3位の位置が入れ替わる"),
    };
    // The array's operator[] checks no range, so -1 and 16 are caught here.
    if (card < 0 || card >= static_cast<int16_t>(instructions.size())) {
        return {};
    }
    return instructions[card];
}

QString StatusName(DiceStatus status) {
    switch (status) {
        case DiceStatus::SpeedLimit:
            return QStringLiteral("60km/h制限");
        case DiceStatus::Turtle:
            return QStringLiteral("カメのろい");
        case DiceStatus::GoCard:
            return QStringLiteral("ゴーカード");
        // Takes None and any number outside the enumeration.
        default:
            return {};
    }
}

}  // namespace zentorra
