# bash completion for tessaline-cli: the section kinds and profile, each kind's fields, the options, and file names
# after --svg= and --dxf=. The kinds, fields and options are read from the program's own --help, once a shell.

_tessaline_cli_read_help() {
  [[ -n ${_tessaline_cli_kinds-} ]] && return 0
  local help line kind="" fields=0 name value
  help=$("$1" --help 2>/dev/null) || return 1
  declare -gA _tessaline_cli_fields=()
  _tessaline_cli_options=()
  while IFS= read -r line; do
    if [[ $line == "KIND is one of: "* ]]; then
      _tessaline_cli_kinds=${line#KIND is one of: }
    elif [[ $line == Fields:* ]]; then
      fields=1
    elif ((fields)) && [[ $line =~ ^([a-z0-9_-]+)\ \( ]]; then
      kind=${BASH_REMATCH[1]}
    elif ((fields)) && [[ -n $kind && $line =~ ^\ +(--[A-Za-z0-9_]+=) ]]; then
      _tessaline_cli_fields[$kind]+=" ${BASH_REMATCH[1]}"
    elif ((!fields)) && [[ $line =~ ^\ +(--[a-z][a-z-]*)(=[a-z]+|=[A-Z]+)?\  ]]; then
      # An option's line: "--crlf", "--format=csv" as written, "--svg=FILE" as "--svg=".
      name=${BASH_REMATCH[1]} value=${BASH_REMATCH[2]}
      [[ $value == =*[A-Z] ]] && value==
      _tessaline_cli_options+=("$name$value")
    fi
  done <<<"$help"
}

_tessaline_cli() {
  local line=${COMP_LINE:0:COMP_POINT}
  local cur=${line##*[[:space:]]}
  local -a before
  read -ra before <<<"${line:0:${#line}-${#cur}}"
  _tessaline_cli_read_help "${before[0]}" || return 0

  # The part's kind: the word after the command or after the last lone '+'; none while it is typed.
  local i start=1 kind=""
  for ((i = 1; i < ${#before[@]}; i++)); do
    [[ ${before[i]} == + ]] && start=$((i + 1))
  done
  ((start < ${#before[@]})) && kind=${before[start]}

  local -a candidates
  if [[ $cur == --svg=* || $cur == --dxf=* ]]; then
    local option=${cur%%=*}=
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "${cur#"$option"}")
    [[ $COMP_WORDBREAKS == *=* ]] || COMPREPLY=("${COMPREPLY[@]/#/$option}")
    return 0
  fi
  if [[ $kind == profile ]]; then
    # A catalogue profile: its name, or the list; its kind's fields follow the name.
    candidates=(--name= --list --list= "${_tessaline_cli_options[@]}" +)
  elif [[ -n $kind ]]; then
    candidates=(${_tessaline_cli_fields[$kind]-} "${_tessaline_cli_options[@]}" --help +)
  elif ((${#before[@]} == 1)); then
    candidates=($_tessaline_cli_kinds profile --dxf= --help --version)
  else
    candidates=($_tessaline_cli_kinds profile)
  fi
  mapfile -t COMPREPLY < <(compgen -W "${candidates[*]}" -- "$cur")
  [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
  # Where '=' breaks words, bash replaces only what follows the last '='.
  if [[ $cur == *=* && $COMP_WORDBREAKS == *=* ]]; then
    COMPREPLY=("${COMPREPLY[@]#"${cur%=*}="}")
  fi
  return 0
}

complete -F _tessaline_cli tessaline-cli
