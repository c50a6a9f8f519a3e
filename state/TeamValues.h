#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

#include "state/GameState.h"

namespace zentorra {

// TeamRecord is the one list of a team's values. The other structs that hold a team's values (the
// adjustment's, a record line's, the results') say here, value by value, where each value of
// their source goes and which they leave out; a check at compile time fails until a new value of
// the source is named in one of the two lists.

namespace detail {

// Stands for any value when counting the members of an aggregate; never called.
struct AnyValue {
    template <class T>
    operator T() const;
};

template <class T, class... Values>
constexpr std::size_t CountMembers() {
    if constexpr (requires { T{std::declval<Values>()..., AnyValue{}}; }) {
        return CountMembers<T, Values..., AnyValue>();
    } else {
        return sizeof...(Values);
    }
}

template <class A, class B>
constexpr std::size_t SameMember(A a, B b) {
    if constexpr (std::is_same_v<A, B>) {
        return a == b ? 1 : 0;
    } else {
        return 0;
    }
}

template <std::size_t I, class Tuple, std::size_t... J>
constexpr std::size_t CountSameAs(const Tuple& members, std::index_sequence<J...>) {
    return (SameMember(std::get<I>(members), std::get<J>(members)) + ... + 0);
}

// Pairs of equal members, each member with itself included.
template <class Tuple, std::size_t... I>
constexpr std::size_t CountSame(const Tuple& members, std::index_sequence<I...> all) {
    return (CountSameAs<I>(members, all) + ... + 0);
}

}  // namespace detail

// The number of members of an aggregate of plain values.
template <class T>
inline constexpr std::size_t MemberCount = detail::CountMembers<T>();

// Where the values of one struct go in another: pairs of members, the source's and the copy's.
template <class... Pairs>
constexpr auto ValueMap(Pairs... pairs) {
    return std::make_tuple(pairs...);
}

// The source's members of a map.
template <class... Pairs>
constexpr auto SourcesOf(const std::tuple<Pairs...>& map) {
    return std::apply([](const auto&... pair) { return std::tuple{pair.first...}; }, map);
}

// True when the members listed, the carried ones and those left out together, name every member
// of Source once.
template <class Source, class... Members>
constexpr bool NamesEveryMemberOnce(const std::tuple<Members...>& members) {
    return sizeof...(Members) == MemberCount<Source> &&
           detail::CountSame(members, std::index_sequence_for<Members...>{}) == sizeof...(Members);
}

// Copies the values of a map from its source to its copy, and back.
template <class Map, class Source, class Copy>
constexpr void CopyValues(const Map& map, const Source& source, Copy& copy) {
    std::apply([&](const auto&... pair) { ((copy.*pair.second = source.*pair.first), ...); }, map);
}

template <class Map, class Source, class Copy>
constexpr void CopyValuesBack(const Map& map, const Copy& copy, Source& source) {
    std::apply([&](const auto&... pair) { ((source.*pair.first = copy.*pair.second), ...); }, map);
}

}  // namespace zentorra
