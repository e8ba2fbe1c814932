# The fresh Debian system that chroot_install.sh and chroot_build.sh work in;
# sourced by them (they run as root).
#   new_chroot VARIANT: makes it with mmdebstrap (the same release as this
#     machine, from the archive this machine uses) in $root, with /proc and
#     /dev mounted, and removes it when the script ends;
#   in_root COMMAND...: runs COMMAND there with a clean environment.

new_chroot() {
  if ! command -v mmdebstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mmdebstrap >/dev/null
  fi
  # shellcheck disable=SC1091
  . /etc/os-release
  local suite=${VERSION_CODENAME:?this machine names no Debian release}
  local mirror=()
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    mirror=(/etc/apt/sources.list.d/debian.sources)
  fi
  root=$(mktemp -d /tmp/tobira-chroot.XXXXXX)
  trap remove_chroot EXIT
  echo "== mmdebstrap $suite (variant $1) into $root"
  mmdebstrap --variant="$1" --quiet "$suite" "$root" "${mirror[@]}"
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
}

remove_chroot() {
  for m in proc dev/pts dev; do
    if mountpoint -q "$root/$m"; then umount "$root/$m"; fi
  done
  rm -rf --one-file-system "$root"
}

in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games HOME=/root LANG=C.UTF-8 \
    DEBIAN_FRONTEND=noninteractive "$@"
}
