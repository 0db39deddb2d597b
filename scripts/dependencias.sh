# Sourced by the other scripts: installs the Debian 12 packages the project
# needs, only those that are missing, as root or through sudo.

# Qt's own dialogs and menus speak Portuguese with qt6-translations-l10n.
ZUNA_PACOTES_CONSTRUCAO=(
  build-essential cmake ninja-build pkg-config ccache mold
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  qt6-translations-l10n
  libssh2-1-dev libssl-dev libssh-dev
  fonts-dejavu-core fonts-noto-mono fonts-liberation
)
# Tests also talk to a real OpenSSH server and client on loopback, and one
# listens on the accessibility bus (a virtual display, a session bus, AT-SPI)
# as a screen reader does.
ZUNA_PACOTES_TESTES=(openssh-server openssh-client sshpass xvfb xauth dbus at-spi2-core python3-pyatspi)
# Screenshots and the demo without a desktop.
ZUNA_PACOTES_TELA=(xvfb xauth imagemagick x11-utils)
# scripts/test-sob-carga's clients: a session bus and the accessibility bus.
ZUNA_PACOTES_CARGA=(dbus at-spi2-core)

zuna_instalar() {
  local faltam=() p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      faltam+=("$p")
    fi
  done
  [ ${#faltam[@]} -eq 0 ] && return 0
  echo "Instalando: ${faltam[*]}"
  local como=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Faltam pacotes (${faltam[*]}) e não há sudo para instalá-los." >&2
      return 1
    fi
    como=(sudo)
  fi
  "${como[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${como[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${faltam[@]}"
}

# The number of build jobs: one per core, or ZUNA_JOBS=n to leave cores to
# other work (scripts/test also runs 2n tests at once instead of two per core).
zuna_tarefas() {
  local n=${ZUNA_JOBS:-$(nproc)}
  if ! [[ $n =~ ^[1-9][0-9]*$ ]]; then
    echo "ZUNA_JOBS espera um número de 1 em diante, recebeu \"$n\"." >&2
    return 2
  fi
  echo "$n"
}
