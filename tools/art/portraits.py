def build(palettes):
    return {}
