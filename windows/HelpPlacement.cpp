#include "windows/HelpPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

namespace zentorra::screens {

namespace {

// The edges of the screen and of the kept rectangles within it, sorted, each once.
std::vector<int> Edges(int first, int end, const QList<QRect>& kept, bool across) {
    std::vector<int> edges{first, end};
    for (const QRect& rect : kept) {
        const int low = across ? rect.left() : rect.top();
        const int high = (across ? rect.right() : rect.bottom()) + 1;
        edges.push_back(std::clamp(low, first, end));
        edges.push_back(std::clamp(high, first, end));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

// Every rectangle of the screen between two edges across and two edges down that covers nothing
// kept. The largest uncovered rectangles are among them: a few kept rectangles give a few hundred.
std::vector<QRect> Uncovered(const QRect& screen, const QList<QRect>& kept) {
    const std::vector<int> xs = Edges(screen.left(), screen.right() + 1, kept, true);
    const std::vector<int> ys = Edges(screen.top(), screen.bottom() + 1, kept, false);
    std::vector<QRect> free;
    for (std::size_t left = 0; left < xs.size(); ++left) {
        for (std::size_t right = left + 1; right < xs.size(); ++right) {
            for (std::size_t top = 0; top < ys.size(); ++top) {
                for (std::size_t bottom = top + 1; bottom < ys.size(); ++bottom) {
                    const QRect rect(QPoint(xs[left], ys[top]),
                                     QPoint(xs[right] - 1, ys[bottom] - 1));
                    if (std::none_of(kept.begin(), kept.end(),
                                     [&rect](const QRect& k) { return k.intersects(rect); })) {
                        free.push_back(rect);
                    }
                }
            }
        }
    }
    return free;
}

// The place for a window of size within the rectangle nearest to the wanted corner.
QPoint Nearest(const QRect& within, QSize size, QPoint wanted) {
    return {std::clamp(wanted.x(), within.left(), within.right() + 1 - size.width()),
            std::clamp(wanted.y(), within.top(), within.bottom() + 1 - size.height())};
}

// How far a place is from the best one; a step up or down counts twice, so that the help stands
// level with the board, on its left, before it goes below it.
int Distance(QPoint at, QPoint wanted) {
    const QPoint step = at - wanted;
    return std::abs(step.x()) + 2 * std::abs(step.y());
}

std::optional<QRect> WholeOn(const QRect& screen, const HelpRoom& room, QSize whole) {
    std::optional<QRect> best;
    for (const QRect& free : Uncovered(screen, room.kept)) {
        if (free.width() < whole.width() || free.height() < whole.height()) {
            continue;
        }
        const QPoint at = Nearest(free, whole, room.beside);
        if (!best || Distance(at, room.beside) < Distance(best->topLeft(), room.beside)) {
            best = QRect(at, whole);
        }
    }
    return best;
}

// The rectangle that shows the most of the help, readable ones first; of equal ones the nearest
// to the best place, and the first screen's.
QRect Scrolled(const HelpRoom& room, QSize whole, QSize least) {
    const auto rank = [&room, least](const QRect& place) {
        const QSize shown = place.size();
        const bool readable = shown.width() >= least.width() && shown.height() >= least.height();
        return std::make_tuple(readable, static_cast<qint64>(shown.width()) * shown.height(),
                               -Distance(place.topLeft(), room.beside));
    };
    std::optional<QRect> best;
    for (const QRect& screen : room.screens) {
        for (const QRect& free : Uncovered(screen, room.kept)) {
            const QSize shown = whole.boundedTo(free.size());
            const QRect place(Nearest(free, shown, room.beside), shown);
            if (!best || rank(place) > rank(*best)) {
                best = place;
            }
        }
    }
    return best.value_or(QRect(room.beside, whole));
}

}  // namespace

QRect PlaceHelp(const HelpRoom& room, QSize whole, QSize least) {
    for (const QRect& screen : room.screens) {
        if (const std::optional<QRect> place = WholeOn(screen, room, whole)) {
            return *place;
        }
    }
    return Scrolled(room, whole, least);
}

}  // namespace zentorra::screens
