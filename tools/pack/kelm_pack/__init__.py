"""kelm-pack: a compiled game packed beside the engines the kit was built with."""
