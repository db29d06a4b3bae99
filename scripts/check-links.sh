#!/usr/bin/env bash
# Checks the links of README.md and docs/*.md: every relative link or image
# must name a file or folder that exists, and a "#fragment" into a Markdown
# file must name one of its headings (anchors made as GitHub makes them).
# Links to other sites (http:, mailto:, ...) are not followed. Text in code
# spans and fenced code blocks is not read.
#
#   scripts/check-links.sh [ROOT]     (ROOT: the source tree, by default this script's)
#
# Prints each broken link as FILE:LINE: TARGET: reason, and ends with status 1
# when there is one.
set -uo pipefail

# Anchors keep letters of any script: lower-case and classify them in UTF-8.
if locale -a 2>/dev/null | grep -qix 'c\.utf-\?8'; then
    export LC_ALL=C.UTF-8
fi

root="${1:-$(dirname "$0")/..}"
root="${root%/}"
cd "$root" || { echo "check-links: no folder $root" >&2; exit 2; }

# GitHub's anchor for a heading's text: the text as shown (link targets,
# tags and code marks dropped), lower case, without punctuation other than
# "-" and "_", each space a "-". Bash only: no process per heading.
slug() {
    local text="$1"
    while [[ "$text" =~ ^(.*)!?\[([^]]*)\]\([^\)]*\)(.*)$ ]]; do
        text="${BASH_REMATCH[1]}${BASH_REMATCH[2]}${BASH_REMATCH[3]}"
    done
    while [[ "$text" =~ ^(.*)\<[^\>]*\>(.*)$ ]]; do
        text="${BASH_REMATCH[1]}${BASH_REMATCH[2]}"
    done
    text="${text#"${text%%[![:space:]]*}"}"
    text="${text%"${text##*[![:space:]]}"}"
    text="${text,,}"
    text="${text//[^[:alnum:]_ -]/}"
    REPLY="${text// /-}"
}

# Whether a line opens or closes a fenced code block; FENCE holds the
# opening fence while inside one.
in_fence() {
    local line="$1"
    if [[ -n "$FENCE" ]]; then
        if [[ "$line" =~ ^\ {0,3}(\`{3,}|~{3,})[[:space:]]*$ && "${BASH_REMATCH[1]:0:1}" == "${FENCE:0:1}" ]]; then
            FENCE=""
        fi
        return 0
    fi
    if [[ "$line" =~ ^\ {0,3}(\`{3,}|~{3,}) ]]; then
        FENCE="${BASH_REMATCH[1]}"
        return 0
    fi
    return 1
}

# Every anchor of a Markdown file, one a line: headings (a repeated one gets
# -1, -2, ... as on GitHub) and explicit id="..." or name="..." anchors.
anchors_of() {
    local file="$1" line previous="" text rest
    local -A seen=()
    FENCE=""
    while IFS= read -r line || [[ -n "$line" ]]; do
        if in_fence "$line"; then
            previous=""
            continue
        fi
        text=""
        if [[ "$line" =~ ^\ {0,3}#{1,6}([[:space:]]+(.*))?$ ]]; then
            text="${BASH_REMATCH[2]}"
            [[ "$text" =~ ^(.*[^[:space:]])[[:space:]]+#+[[:space:]]*$ ]] && text="${BASH_REMATCH[1]}"
            [[ "$text" =~ ^#+[[:space:]]*$ ]] && text=""
            [[ -z "$text" ]] && text=" "
        elif [[ -n "$previous" && "$line" =~ ^\ {0,3}(=+|-+)[[:space:]]*$ ]] \
            && ! [[ "$previous" =~ ^[[:space:]]*([-*+\>|#]|[0-9]+[.\)]) ]]; then
            text="$previous"
        fi
        if [[ -n "$text" ]]; then
            slug "$text"
            if [[ -n "${seen[$REPLY]+x}" ]]; then
                seen[$REPLY]=$((seen[$REPLY] + 1))
                printf '%s-%s\n' "$REPLY" "${seen[$REPLY]}"
            else
                seen[$REPLY]=0
                printf '%s\n' "$REPLY"
            fi
            previous=""
        elif [[ "$line" =~ ^[[:space:]]*$ ]]; then
            previous=""
        else
            previous="$line"
        fi
        rest="$line"
        while [[ "$rest" =~ (^|[[:space:]])(id|name)=\"([^\"]+)\"(.*)$ ]]; do
            printf '%s\n' "${BASH_REMATCH[3]}"
            rest="${BASH_REMATCH[4]}"
        done
    done <"$file"
}

declare -A anchors_cache=()
has_anchor() {
    local file="$1" fragment="$2"
    if [[ -z "${anchors_cache[$file]+x}" ]]; then
        anchors_cache[$file]="$(anchors_of "$file")"
    fi
    [[ $'\n'"${anchors_cache[$file]}"$'\n' == *$'\n'"$fragment"$'\n'* ]]
}

# The link targets of one line, into TARGETS (code spans dropped first):
# inline links and images, reference definitions, src and href attributes.
targets_of_line() {
    local line="$1" rest
    TARGETS=()
    while [[ "$line" =~ ^([^\`]*)\`+[^\`]*\`+(.*)$ ]]; do
        line="${BASH_REMATCH[1]} ${BASH_REMATCH[2]}"
    done
    rest="$line"
    while [[ "$rest" =~ \]\((\<([^\>]*)\>|([^\)[:space:]]*))(.*)$ ]]; do
        TARGETS+=("${BASH_REMATCH[2]}${BASH_REMATCH[3]}")
        rest="${BASH_REMATCH[4]}"
    done
    if [[ "$line" =~ ^\ {0,3}\[[^]]+\]:[[:space:]]*(\<([^\>]*)\>|([^[:space:]]+)) ]]; then
        TARGETS+=("${BASH_REMATCH[2]}${BASH_REMATCH[3]}")
    fi
    rest="$line"
    while [[ "$rest" =~ (src|href)=\"([^\"]*)\"(.*)$ ]]; do
        TARGETS+=("${BASH_REMATCH[2]}")
        rest="${BASH_REMATCH[3]}"
    done
}

checked=0
broken=0
report() {
    printf '%s:%s: %s: %s\n' "$1" "$2" "$3" "$4"
    broken=$((broken + 1))
}

check_target() {
    local file="$1" number="$2" target="$3" path fragment resolved
    [[ -z "$target" ]] && return
    # Other sites and schemes (http:, https:, mailto:, ...) are not followed.
    [[ "$target" =~ ^[A-Za-z][A-Za-z0-9+.-]*: || "$target" == //* ]] && return
    checked=$((checked + 1))
    path="${target%%#*}"
    fragment=""
    [[ "$target" == *"#"* ]] && fragment="${target#*#}"
    printf -v path '%b' "${path//%/\\x}"
    printf -v fragment '%b' "${fragment//%/\\x}"
    if [[ -z "$path" ]]; then
        resolved="$file"
    elif [[ "$path" == /* ]]; then
        resolved=".${path}"
    else
        resolved="${file%/*}/$path"
        [[ "$file" == */* ]] || resolved="$path"
    fi
    if [[ ! -e "$resolved" ]]; then
        report "$file" "$number" "$target" "no such file"
        return
    fi
    if [[ -n "$fragment" && -f "$resolved" && "${resolved,,}" == *.md ]] && ! has_anchor "$resolved" "$fragment"; then
        report "$file" "$number" "$target" "no heading with the anchor #$fragment in $resolved"
    fi
}

files=()
[[ -f README.md ]] && files+=(README.md)
for page in docs/*.md; do
    [[ -f "$page" ]] && files+=("$page")
done
if ((${#files[@]} == 0)); then
    echo "check-links: no README.md or docs/*.md in $root" >&2
    exit 2
fi

for file in "${files[@]}"; do
    number=0
    FENCE=""
    while IFS= read -r line || [[ -n "$line" ]]; do
        number=$((number + 1))
        in_fence "$line" && continue
        [[ "$line" == *"]("* || "$line" == *"]:"* || "$line" == *'="'* ]] || continue
        targets_of_line "$line"
        for target in "${TARGETS[@]}"; do
            check_target "$file" "$number" "$target"
        done
    done <"$file"
done


echo "check-links: ${checked} links in ${#files[@]} files, ${broken} broken"
((broken == 0))
