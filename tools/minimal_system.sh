# shellcheck shell=bash
# Sourced by the tools that build a minimal Debian 12 with debootstrap and run something in it
# (measure-setup, autopkgtest-system): this machine's Debian mirror, the system, what is mounted
# in it, and its removal on every way out.
#
# The tool names the system's folder in system before it calls make_system; at exit everything
# mount_in mounted is unmounted and the folder removed.

# The URI this machine installs a suite from: the first source that names it.
mirror() { # SUITE
    local file
    {
        for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [[ -f $file ]] || continue
            # A line may carry options in brackets before its URI: deb [signed-by=...] URI SUITE.
            sed -E 's/^(deb)[[:space:]]+\[[^]]*\]/\1/' "$file" |
                awk -v suite="$1" '$1 == "deb" && $3 == suite { print $2; exit }'
        done
        for file in /etc/apt/sources.list.d/*.sources; do
            [[ -f $file ]] || continue
            awk -v suite="$1" '/^URIs:/ { uri = $2 }
                /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) { print uri; exit } }' "$file"
        done
    } | head -n 1
}

system=
mounted=()
remove_system() {
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount "${mounted[index]}" || umount -l "${mounted[index]}" || true
    done
    [[ -n $system && -d $system ]] || return 0
    # Nothing may still be mounted under the system when it is removed.
    if ! findmnt -rn -o TARGET | grep -qF "$system/"; then
        rm -rf --one-file-system "$system"
    else
        echo "$(basename "$0"): left $system, which still has mounts" >&2
    fi
}
trap remove_system EXIT
trap 'exit 130' INT TERM HUP

mount_in() { # TYPE SOURCE TARGET
    mkdir -p "$system/$3"
    if [[ $1 == bind ]]; then
        mount --bind "$2" "$system/$3"
    else
        mount -t "$1" "$2" "$system/$3"
    fi
    mounted+=("$system/$3")
}

# Builds a minbase bookworm in $system from this machine's mirror, with its main, update and
# security suites from the same sources as this machine and none of its other archives, its
# resolver, no service that starts while packages are installed, and /proc, /dev and /sys.
make_system() {
    local uri suite
    uri=$(mirror bookworm)
    [[ -n $uri ]] || {
        echo "$(basename "$0"): found no bookworm mirror in /etc/apt" >&2
        return 1
    }
    echo "Building a minbase system from $uri in $system"
    # Its root is the system's /, which every user must be able to enter (mktemp makes it 0700).
    chmod 0755 "$system"
    # The log stays inside the system's folder, so that the removal takes it along.
    mkdir -p "$system/root"
    debootstrap --variant=minbase bookworm "$system" "$uri" >"$system/root/debootstrap.log" 2>&1 || {
        tail -n 20 "$system/root/debootstrap.log" >&2
        return 1
    }
    rm -f "$system/etc/apt/sources.list"
    for suite in bookworm bookworm-updates bookworm-security; do
        uri=$(mirror "$suite")
        [[ -z $uri ]] || echo "deb $uri $suite main" >>"$system/etc/apt/sources.list"
    done
    cp -L /etc/resolv.conf "$system/etc/resolv.conf"
    printf '#!/bin/sh\nexit 101\n' >"$system/usr/sbin/policy-rc.d"
    chmod +x "$system/usr/sbin/policy-rc.d"
    mount_in proc proc /proc
    mount_in bind /dev /dev
    mount_in sysfs sysfs /sys
}

in_system() { # COMMAND...: runs in the system as a fresh root login would
    chroot "$system" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
