#pragma once

#include <QRandomGenerator>

#include <array>

namespace zentorra {

// The program's one random generator, uniform over [0, 1), shared by the dice and the cards.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // The next number, at least 0 and below 1.
    virtual double Next() = 0;
};

// The generator of a real run, seeded from the system's entropy so that no two runs repeat.
class SystemRandom final : public RandomSource {
  public:
    SystemRandom() : generator_(SeedFromSystem()) {}
    double Next() override { return generator_.generateDouble(); }

  private:
    static QRandomGenerator SeedFromSystem() {
        std::array<quint32, 8> seed{};
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        return QRandomGenerator(seed.data(), static_cast<qsizetype>(seed.size()));
    }

    QRandomGenerator generator_;
};

}  // namespace zentorra
