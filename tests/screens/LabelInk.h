#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

namespace zentorra::testing {

// What is wrong with how the labels of a window show their texts, read from a grab of the window:
// a text cut by its frame or its label's edge, or by a control over it; ink away from where the
// label's alignment in the window tables puts it (text at the top of the label, but for the die's
// face in the middle); a text larger than designed, or smaller than it needs to be. Empty when
// every label shows its whole text. A label that shows one size for several texts (the spinning
// die and card) names in sizedBy the text that decides its size.
std::vector<std::string> WindowTextProblems(QWidget* window,
                                            const QHash<QString, QString>& sizedBy = {});

}  // namespace zentorra::testing
