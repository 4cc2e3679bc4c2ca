# bash completion for tessaline-cli: the section kinds and profile, each kind's fields, the options, a
# batch's options, and file names after --svg=, --batch=, --dxf=, -o and --output= (folders after
# --out-dir=). The kinds, fields and options are read from the program's own --help, once a shell.

_tessaline_cli_read_help() {
  [[ -n ${_tessaline_cli_kinds-} ]] && return 0
  local help line kind="" fields=0 name value
  help=$("$1" --help 2>/dev/null) || return 1
  declare -gA _tessaline_cli_fields=()
  _tessaline_cli_options=()
  _tessaline_cli_batch=()
  while IFS= read -r line; do
    if [[ $line == *" tessaline-cli --batch="* ]]; then
      # The batch's usage line: "--batch=FILE --out-dir=DIR" as "--batch=" and "--out-dir=".
      for name in $line; do
        [[ $name =~ ^(--[a-z-]+=)[A-Z]+$ ]] && _tessaline_cli_batch+=("${BASH_REMATCH[1]}")
      done
    elif [[ $line == "KIND is one of: "* ]]; then
      _tessaline_cli_kinds=${line#KIND is one of: }
    elif [[ $line == Fields:* ]]; then
      fields=1
    elif ((fields)) && [[ $line =~ ^([a-z0-9_-]+)\ \( ]]; then
      kind=${BASH_REMATCH[1]}
    elif ((fields)) && [[ -n $kind && $line =~ ^\ +(--[A-Za-z0-9_]+=) ]]; then
      _tessaline_cli_fields[$kind]+=" ${BASH_REMATCH[1]}"
    elif ((!fields)) && [[ $line =~ ^\ +(-o|--[a-z][a-z-]*)(=[^\ ]+)?\  ]]; then
      # An option's line: "--crlf", "--format=csv" as written, "--svg=FILE" and "--decimal=.|," as
      # "--svg=" and "--decimal=", "-o FILE" as "-o", and its other name "(also --output=FILE)".
      name=${BASH_REMATCH[1]} value=${BASH_REMATCH[2]}
      [[ $value =~ ^=[a-z]+$ ]] || [[ -z $value ]] || value==
      _tessaline_cli_options+=("$name$value")
      [[ $line =~ \(also\ (--[a-z-]+=) ]] && _tessaline_cli_options+=("${BASH_REMATCH[1]}")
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
  local option="" batch=0 word
  [[ $cur =~ ^(--svg=|--batch=|--dxf=|--output=|--out-dir=) ]] && option=${BASH_REMATCH[1]}
  if [[ -n $option || ${before[${#before[@]} - 1]} == -o ]]; then
    compopt -o filenames 2>/dev/null
    if [[ $option == --out-dir= ]]; then
      mapfile -t COMPREPLY < <(compgen -d -- "${cur#"$option"}")
    else
      mapfile -t COMPREPLY < <(compgen -f -- "${cur#"$option"}")
    fi
    [[ $COMP_WORDBREAKS == *=* ]] || COMPREPLY=("${COMPREPLY[@]/#/$option}")
    return 0
  fi
  for word in "${before[@]}"; do
    [[ $word == --batch=* ]] && batch=1
  done
  if ((batch)); then
    # What a batch refuses is not offered: its files go into --out-dir.
    candidates=("${_tessaline_cli_batch[@]:1}")
    for word in "${_tessaline_cli_options[@]}"; do
      [[ $word == @(-o|--output=|--svg=|--properties-only) ]] || candidates+=("$word")
    done
  elif [[ $kind == profile ]]; then
    # A catalogue profile: its name, or the list; its kind's fields follow the name.
    candidates=(--name= --list --list= "${_tessaline_cli_options[@]}" +)
  elif [[ -n $kind ]]; then
    candidates=(${_tessaline_cli_fields[$kind]-} "${_tessaline_cli_options[@]}" --help +)
  elif ((${#before[@]} == 1)); then
    candidates=($_tessaline_cli_kinds profile --help --version "${_tessaline_cli_batch[@]:0:1}" --dxf=)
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
