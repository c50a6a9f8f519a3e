# Shell functions that build a small network of namespaces on this machine, each phone's link
# delayed and jittered on its own: the game's host on one bridge, every phone behind a wirefilter
# of its own. Nothing leaves the machine: the addresses exist only inside these namespaces.
#
#   links_supported            true when this shell may make namespaces (root, ip netns)
#   links_tools_missing        prints the tools of the links that are missing
#   links_start PREFIX         makes the game's namespace ${PREFIX}g (address $game_address) and
#                              the hub namespace ${PREFIX}m that carries the links
#   links_add_phone N MS JIT   makes phone N's namespace ${PREFIX}pN (address phone_address N),
#                              its link delayed MS ± JIT milliseconds each way
#   links_set_phone_up N up|down
#                              brings phone N's link up or down, as when a phone loses the Wi-Fi
#   in_game CMD... / in_phone N CMD...
#                              runs a command in that namespace
#   links_stop                 ends every process in these namespaces and removes them
#
# The delays come from vde2: a hub switch on one tap device of the phone's bridge, and a
# wirefilter from that switch to a second tap device on the game's bridge. The kernel here has
# no netem, and wirefilter delays both directions.

links_supported() {
    [ "$(id -u)" -eq 0 ] || { echo "not root: no network namespaces can be made"; return 1; }
    command -v ip >/dev/null || { echo "ip is missing (iproute2)"; return 1; }
    local probe="ztprobe$$"
    ip netns add "$probe" 2>/dev/null || { echo "this kernel or sandbox refuses ip netns"; return 1; }
    ip netns del "$probe"
}

# The tools the links need besides: missing, the test fails (tools/install-deps.sh installs them).
links_tools_missing() {
    local tool
    for tool in vde_switch wirefilter setsid node; do
        command -v "$tool" >/dev/null || echo "$tool"
    done
}

game_address=10.231.0.1
phone_address() { echo "10.231.0.$((10 + $1))"; }

links_start() {
    links_prefix=$1
    links_dir=$(mktemp -d)
    links_phones=()
    ip netns add "${links_prefix}g" && ip netns add "${links_prefix}m" || return 1
    in_game ip link set lo up
    in_hub ip link set lo up
    in_hub ip link add brg type bridge
    in_hub ip link set brg up
    in_game ip link add g0 type veth peer name gp netns "${links_prefix}m"
    in_game ip addr add "$game_address/24" dev g0
    in_game ip link set g0 up
    in_hub ip link set gp master brg up
}

in_game() { ip netns exec "${links_prefix}g" "$@"; }
in_hub() { ip netns exec "${links_prefix}m" "$@"; }
in_phone() {
    local n=$1
    shift
    ip netns exec "${links_prefix}p$n" "$@"
}

links_add_phone() {
    local n=$1 ms=$2 jitter=$3 ns="${links_prefix}p$1"
    ip netns add "$ns" || return 1
    links_phones+=("$n")
    in_phone "$n" ip link set lo up
    # The phone's end, its peer on a bridge of its own with the switch's tap.
    in_phone "$n" ip link add p0 type veth peer name pp$n netns "${links_prefix}m"
    in_phone "$n" ip addr add "$(phone_address "$n")/24" dev p0
    in_phone "$n" ip link set p0 up
    in_hub ip link add br$n type bridge
    in_hub ip tuntap add dev ta$n mode tap
    in_hub ip tuntap add dev tb$n mode tap
    in_hub ip link set pp$n master br$n up
    in_hub ip link set ta$n master br$n up
    in_hub ip link set br$n up
    in_hub ip link set tb$n master brg up
    # Static neighbours: no ARP exchange waits behind the delay, and none is lost to it.
    local phone_mac game_mac
    phone_mac=$(in_phone "$n" cat /sys/class/net/p0/address)
    game_mac=$(in_game cat /sys/class/net/g0/address)
    in_phone "$n" ip neigh replace "$game_address" lladdr "$game_mac" dev p0 nud permanent
    in_game ip neigh replace "$(phone_address "$n")" lladdr "$phone_mac" dev g0 nud permanent
    local sock="$links_dir/switch$n"
    in_hub vde_switch --daemon --hub --tap ta$n --sock "$sock" </dev/null \
        >"$links_dir/switch$n.log" 2>&1 || return 1
    local i
    for ((i = 0; i < 50; i++)); do
        [ -e "$sock/ctl" ] && break
        sleep 0.1
    done
    [ -e "$sock/ctl" ] || { echo "the switch of phone $n did not start" >&2; return 1; }
    # wirefilter needs an open standard input for as long as it runs.
    in_hub setsid -f sh -c "sleep infinity | wirefilter -v $sock:tap://tb$n -d $ms+$jitter" \
        </dev/null >"$links_dir/filter$n.log" 2>&1
}

links_set_phone_up() {
    in_phone "$1" ip link set p0 "$2"
}

links_stop() {
    [ -n "${links_prefix:-}" ] || return 0
    local ns pid
    for ns in "${links_prefix}g" "${links_prefix}m" "${links_phones[@]/#/${links_prefix}p}"; do
        for pid in $(ip netns pids "$ns" 2>/dev/null); do
            kill "$pid" 2>/dev/null
        done
    done
    for ns in "${links_phones[@]/#/${links_prefix}p}" "${links_prefix}g" "${links_prefix}m"; do
        ip netns del "$ns" 2>/dev/null
    done
    rm -rf "$links_dir"
    links_prefix=
}
